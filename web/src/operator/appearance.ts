import type { AppSettings } from './settings';

interface RootElement {
  removeAttribute(name: string): void;
  setAttribute(name: string, value: string): void;
  style: { fontSize: string };
}

// Colour scheme and font scale on the document's root: "system" leaves the scheme to
// the system; sizes across the page are relative to the root's font size.
export function applyAppearance(
  settings: Pick<AppSettings, 'uiTheme' | 'uiFontScale'>,
  root: RootElement = document.documentElement,
): void {
  if (settings.uiTheme === 'system') root.removeAttribute('data-theme');
  else root.setAttribute('data-theme', settings.uiTheme);
  const scale = Number.isFinite(settings.uiFontScale) && settings.uiFontScale > 0 ? settings.uiFontScale : 1;
  root.style.fontSize = `${14 * scale}px`;
}
