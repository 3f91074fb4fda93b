import { defineConfig } from 'vitest/config';

// Page tests drive the built pages in headless chromium; one file at a time keeps
// the browser count low on a shared machine.
export default defineConfig({
  test: {
    include: ['tests/pages/**/*.test.ts'],
    environment: 'node',
    testTimeout: 60000,
    hookTimeout: 60000,
    fileParallelism: false,
    // The pages and the harness share the machine with other suites: a state or an
    // answer may take seconds to arrive on a small, busy machine.
    // A state that has arrived is seen within a few milliseconds: most polls pass within
    // a page's frame or two, and every test waits on several.
    expect: { poll: { timeout: 10000, interval: 15 } },
  },
});
