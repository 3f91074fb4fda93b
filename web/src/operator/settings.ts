// The operator's settings in force until "settings:getAll" answers.
import type { AppSettings } from '../shared/records';

export type { AppSettings };

export const initialSettings: AppSettings = Object.freeze({
  uiTheme: 'dark',
  uiFontScale: 1,
  confirmBeforeDelete: true,
  defaultTranslationId: null,
  defaultLinesPerSlide: 4,
  hiddenTranslationIds: Object.freeze(['ASV', 'BSB', 'CebPinadayag', 'Tausug', 'sml_BL_2008']) as string[],
  autoDownloadUpdates: true,
  clockEnabled: false,
  clockPosition: 'bottom-right',
  stageEnabled: false,
  stageAutoOpen: true,
  stageLayout: true,
  keepOutputOnClose: false,
});
