/// <reference types="vitest/config" />
import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// Three desktop pages share one "globals" chunk (facade, live store and client,
// renderer, style sheet); the output view is its own chunk used by output and stage.
export default defineConfig({
  root: __dirname,
  base: '/',
  plugins: [react()],
  build: {
    outDir: process.env.CR_WEB_OUT ?? resolve(__dirname, 'dist'),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    rollupOptions: {
      input: {
        index: resolve(__dirname, 'index.html'),
        output: resolve(__dirname, 'output.html'),
        stage: resolve(__dirname, 'stage.html'),
      },
      output: {
        manualChunks(id) {
          if (id.includes('/src/shared/output/')) return 'OutputView';
          if (id.includes('/src/shared/')) return 'globals';
          if (/\/node_modules\/(react|react-dom|scheduler)\//.test(id)) return 'globals';
          return undefined;
        },
      },
    },
  },
  test: {
    include: ['src/**/*.test.{ts,tsx}', 'phone/src/**/*.test.{ts,tsx}'],
    environment: 'node',
  },
});
