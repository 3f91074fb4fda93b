import { createRoot } from 'react-dom/client';
import { mountElement } from '../shared/globals';
import { ConfirmProvider } from './confirm';
import { OperatorApp } from './OperatorApp';
import './operator.css';

createRoot(mountElement()).render(
  <ConfirmProvider>
    <OperatorApp />
  </ConfirmProvider>,
);
