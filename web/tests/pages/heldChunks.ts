// Holds the page's requests of chosen code chunks until the test lets them through:
// a panel whose code is still on its way. Installed before the page is opened.
import type { Page } from 'playwright-core';
import { painted } from './heldAnswers';

// Each chunk is named after the component it starts with.
export const chunkName = (url: string) => /\/assets\/([A-Za-z]+)-[\w-]+\.js$/.exec(url)?.[1];

export async function holdChunks(page: Page, names: string[]) {
  const gates: Array<() => void> = [];
  const urls = new Set<string>();
  let open = false;
  await page.route((url) => chunkName(url.href) !== undefined, async (route) => {
    const url = route.request().url();
    if (!open && names.includes(chunkName(url)!)) {
      urls.add(url);
      await new Promise<void>((go) => gates.push(go));
    }
    // The page may have gone meanwhile.
    await route.continue().catch(() => {});
  });
  return {
    // Lets the held requests through and resolves once the page has run their code
    // and drawn what that changed.
    async release() {
      open = true;
      for (const go of gates.splice(0)) go();
      // As text: the test runner would rewrite an import() in a function.
      for (const url of urls) await page.evaluate(`import(${JSON.stringify(url)}).then(() => {})`);
      await painted(page);
    },
  };
}
