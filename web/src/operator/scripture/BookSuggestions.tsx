import type { BookSuggestion } from './reference';

// Books the typed start may mean; choosing one writes its name and a blank into the box.
export function BookSuggestions({ suggestions, onChoose }: { suggestions: BookSuggestion[]; onChoose: (name: string) => void }) {
  return (
    <div className="op-sc-suggestions">
      {suggestions.map((s) => (
        <button type="button" key={s.id} className="op-sc-chip" onClick={() => onChoose(`${s.name} `)}>
          {s.name}
        </button>
      ))}
    </div>
  );
}
