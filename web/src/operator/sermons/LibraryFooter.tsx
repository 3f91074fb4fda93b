import { useRef, useState } from 'react';
import { FolderPlus, Plus } from 'lucide-react';

export interface LibraryFooterProps {
  canAddFolder: boolean;
  // Answers whether the name box may close.
  onCreateFolder: (name: string) => Promise<boolean>;
  onNewSermon: () => void;
}

// "New folder" with its name box, and "New sermon".
export function LibraryFooter({ canAddFolder, onCreateFolder, onNewSermon }: LibraryFooterProps) {
  const [name, setName] = useState<string | null>(null);
  return (
    <div className="sm-footer">
      {name !== null ? (
        <FolderNameBox name={name} onChange={setName} onCreate={onCreateFolder} onClose={() => setName(null)} />
      ) : (
        canAddFolder && (
          <button type="button" className="op-plain-button op-rail-button" onClick={() => setName('')}>
            <FolderPlus size={14} aria-hidden /> New folder
          </button>
        )
      )}
      <button type="button" className="op-plain-button op-rail-button" onClick={onNewSermon}>
        <Plus size={14} aria-hidden /> New sermon
      </button>
    </div>
  );
}

interface FolderNameBoxProps {
  name: string;
  onChange: (name: string) => void;
  onCreate: (name: string) => Promise<boolean>;
  onClose: () => void;
}

function FolderNameBox({ name, onChange, onCreate, onClose }: FolderNameBoxProps) {
  // One commit at a time: Enter followed by the blur must not create twice.
  const busy = useRef(false);
  const commit = async () => {
    if (busy.current) return;
    busy.current = true;
    if (await onCreate(name)) onClose();
    else busy.current = false;
  };
  return (
    <input
      autoFocus
      className="op-search sm-name-input sm-new-folder"
      placeholder="Folder name…"
      aria-label="Folder name"
      value={name}
      onChange={(e) => onChange(e.target.value)}
      onBlur={() => void commit()}
      onKeyDown={(e) => {
        if (e.key === 'Enter') void commit();
        else if (e.key === 'Escape') {
          busy.current = true;
          onClose();
        }
      }}
    />
  );
}
