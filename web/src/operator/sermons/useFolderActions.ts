import { useState } from 'react';
import { errorText } from '../../shared/errorText';
import { useInvalidate } from '../../shared/query/useQuery';
import { useConfirm } from '../confirm';
import { toast } from '../toast';

// Creating, renaming and deleting folders. A failed creation or deletion shows in
// the folder error line; a failed rename as an error notice, since the old name
// simply coming back would otherwise go unexplained.
export function useFolderActions(current: string | null, confirmBeforeDelete: boolean) {
  const confirm = useConfirm();
  const invalidate = useInvalidate();
  const reloadFolders = () => invalidate('listSermonFolders');
  const [folderError, setFolderError] = useState<string | null>(null);

  const succeeded = () => {
    setFolderError(null);
    reloadFolders();
  };

  // Answers whether the name box may close.
  const create = async (name: string): Promise<boolean> => {
    const trimmed = name.trim();
    if (trimmed === '') return true;
    try {
      await window.api.createSermonFolder({ name: trimmed, parentId: current });
      succeeded();
      return true;
    } catch (e) {
      setFolderError(errorText(e, 'Could not create folder'));
      return false;
    }
  };

  const rename = (id: string, text: string) => {
    const trimmed = text.trim();
    if (trimmed === '') return;
    window.api.renameSermonFolder(id, trimmed).then(reloadFolders, (e: unknown) => toast.error(errorText(e, 'Could not rename folder')));
  };

  const remove = async (id: string) => {
    if (confirmBeforeDelete && !(await confirm({ title: 'Delete folder', message: 'Delete this folder? It must be empty.' }))) return;
    window.api.deleteSermonFolder(id).then(succeeded, (e: unknown) => setFolderError(errorText(e, 'Could not delete folder')));
  };

  return { folderError, create, rename, remove };
}
