// How the settings dialog names stored values.

export function platformName(platform: string): string {
  if (platform === 'win32') return 'Windows';
  if (platform === 'darwin') return 'macOS';
  if (platform === 'linux') return 'Linux';
  return platform;
}

// "top-left" → "Top Left", "dark" → "Dark".
export function optionLabel(value: string): string {
  return value
    .split('-')
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(' ');
}

export function percentText(scale: number): string {
  return `${Math.round(scale * 100)}%`;
}
