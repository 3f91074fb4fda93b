import { useEffect, useState } from 'react';

// Readout layout on or off: on at start, then the stored setting, then every
// "stage:layout" event. An event that came first wins over a late settings answer.
export function useStageLayout(): boolean {
  const [layout, setLayout] = useState(true);
  useEffect(() => {
    let eventSeen = false;
    let alive = true;
    window.api
      .getSettings()
      .then((s: { stageLayout?: unknown } | null) => {
        if (alive && !eventSeen && typeof s?.stageLayout === 'boolean') setLayout(s.stageLayout);
      })
      .catch(() => {});
    const stop = window.api.onStageLayout((enabled) => {
      eventSeen = true;
      setLayout(enabled === true);
    });
    return () => {
      alive = false;
      stop();
    };
  }, []);
  return layout;
}
