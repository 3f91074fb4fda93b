import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';

// The phone stage page: its own small build with relative links, served by the
// local server from the resources folder "remote" and embedded under /phone/.
export default defineConfig({
  root: __dirname,
  base: './',
  publicDir: resolve(__dirname, 'public'),
  plugins: [react()],
  build: {
    outDir: process.env.CR_PHONE_OUT ?? resolve(__dirname, 'dist'),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
  },
});
