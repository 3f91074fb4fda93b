// The lyrics service's host name, from the file the back end's build reads too.
import service from '../../../../apps/desktop/lyrics/lyrics_service.json';

export const LYRICS_HOST: string = service.host;
