// Runs the commands the test feeds the program and reports each answer and
// each page event as one line.
const call = (text) => window.webkit.messageHandlers.cr.postMessage(text);
const report = (line) => call(JSON.stringify({ cmd: "test:report", args: { line } }));

window.__crDispatchEvent = (name, payload) => {
  report("event " + name + " " + payload);
};

(async () => {
  for (;;) {
    const next = JSON.parse(await call(JSON.stringify({ cmd: "test:next" })));
    if (!next.ok) {
      await report("driver failed " + next.error);
      return;
    }
    if (next.value === null) return;
    await report(next.value.label + " " + (await call(next.value.command)));
  }
})();
