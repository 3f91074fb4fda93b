import type { ReactNode } from 'react';

export interface SettingsSectionProps {
  title: string;
  icon?: ReactNode;
  children: ReactNode;
}

export function SettingsSection({ title, icon, children }: SettingsSectionProps) {
  return (
    <section className="op-settings-section" aria-label={title}>
      <h3 className="op-settings-heading">
        {icon}
        {title}
      </h3>
      {children}
    </section>
  );
}
