import type { CSSProperties, MouseEvent } from 'react';

export interface NumberGridProps {
  count: number;
  columns: number;
  // What a number is, for the buttons' names ("Chapter", "Verse").
  noun: string;
  selected?: ReadonlySet<number>;
  onPick: (n: number, e: MouseEvent) => void;
}

// The numbers 1 to count as a grid of buttons, a fixed number to a row.
export function NumberGrid({ count, columns, noun, selected, onPick }: NumberGridProps) {
  const style = { '--op-sc-columns': columns } as CSSProperties;
  return (
    <div className="op-sc-grid" style={style}>
      {Array.from({ length: count }, (_, i) => i + 1).map((n) => (
        <button
          type="button"
          key={n}
          className="op-sc-cell"
          aria-label={`${noun} ${n}`}
          aria-pressed={selected ? selected.has(n) : undefined}
          onClick={(e) => onPick(n, e)}
        >
          {n}
        </button>
      ))}
    </div>
  );
}
