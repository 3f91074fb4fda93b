import { createRoot } from 'react-dom/client';
import { mountElement } from '../shared/globals';

// The operator window's page; its panels arrive with the operator window.
function OperatorPage() {
  return (
    <main style={{ padding: 24 }}>
      <h1 style={{ fontSize: 20, margin: 0 }}>Cantoradiant</h1>
    </main>
  );
}

createRoot(mountElement()).render(<OperatorPage />);
