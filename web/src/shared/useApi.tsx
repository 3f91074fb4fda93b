// The facade as components reach it: from the nearest ApiProvider, else window.api.
// A test renders a component inside a provider holding a scripted facade instead of
// replacing the global.
import { createContext, useContext, type ReactNode } from 'react';
import type { Api } from './facade';

const ApiContext = createContext<Api | null>(null);

export function ApiProvider({ api, children }: { api: Api; children: ReactNode }) {
  return <ApiContext.Provider value={api}>{children}</ApiContext.Provider>;
}

// Read at render rather than at load, so a facade installed after this module still counts.
export function useApi(): Api {
  return useContext(ApiContext) ?? window.api;
}
