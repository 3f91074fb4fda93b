// A command answered long after its message: the page stays silent long enough for
// the engine to let go of the message's context, then sends another command, whose
// answer comes first.
const call = (text) => window.webkit.messageHandlers.cr.postMessage(text);
const report = (line) => call(JSON.stringify({ cmd: "test:report", args: { line } }));
const params = new URLSearchParams(location.search);
const ms = Number(params.get("ms") || 13000);
const silent = Number(params.get("silent") || 11500);

(async () => {
  const late = call(JSON.stringify({ cmd: "test:answerLater", args: { ms, v: "late" } }));
  await new Promise((done) => setTimeout(done, silent));
  await report("between " + (await call(JSON.stringify({ cmd: "app:info" }))));
  await report("late " + (await late));
  await report("after " + (await call(JSON.stringify({ cmd: "app:info" }))));
})();
