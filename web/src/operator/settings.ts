// The operator's settings record as "settings:getAll" answers it, and the values in
// force until that answer arrives.
export interface AppSettings {
  uiTheme: string;
  uiFontScale: number;
  confirmBeforeDelete: boolean;
  defaultTranslationId: string | null;
  defaultLinesPerSlide: number;
  hiddenTranslationIds: string[];
  autoDownloadUpdates: boolean;
  clockEnabled: boolean;
  clockPosition: string;
  stageEnabled: boolean;
  stageAutoOpen: boolean;
  stageLayout: boolean;
  keepOutputOnClose: boolean;
}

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
