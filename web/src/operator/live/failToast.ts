import { errorText } from '../../shared/errorText';
import { toast } from '../toast';

// The catch handler of a call the operator started: an error notice with the fallback sentence.
export const failToast = (fallback: string) => (e: unknown) => toast.error(errorText(e, fallback));
