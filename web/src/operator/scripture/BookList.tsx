import { filterBooks } from './bookFilter';
import type { BibleBook } from './types';

export interface BookListProps {
  books: BibleBook[];
  filter: string;
  onChoose: (id: string) => void;
}

export function BookList({ books, filter, onChoose }: BookListProps) {
  const shown = filterBooks(books, filter);
  return (
    <div className="op-sc-books">
      <div className="op-sc-heading">
        Books
        {filter !== '' && <span className="op-sc-dim">{` (matching “${filter}”)`}</span>}
      </div>
      {shown.length === 0 && books.length > 0 && <div className="op-sc-none">No book matches.</div>}
      <div className="op-sc-book-buttons">
        {shown.map((b) => (
          <button type="button" key={b.id} className="op-sc-chip" onClick={() => onChoose(b.id)}>
            {b.name}
          </button>
        ))}
      </div>
    </div>
  );
}
