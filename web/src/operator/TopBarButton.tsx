import type { ReactNode } from 'react';

export function TopBarButton(props: {
  icon?: ReactNode;
  active: boolean;
  title: string;
  onClick: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      className={`op-tb-button${props.active ? ' op-active' : ''}`}
      aria-pressed={props.active}
      title={props.title}
      onClick={props.onClick}
    >
      {props.icon}
      {props.children}
    </button>
  );
}
