// Drives the bridge from a page and reports each result as one line.
const call = (text) => window.webkit.messageHandlers.cr.postMessage(text);
const report = (line) => call(JSON.stringify({ cmd: "test:report", args: { line } }));

window.__crDispatchEvent = (name, payload) => {
  report("event " + name + " " + payload).then(() => report("done"));
};

(async () => {
  try {
    await report("info " + (await call(JSON.stringify({ cmd: "app:info" }))));
    await report("unknown " + (await call(JSON.stringify({ cmd: "songs:lst", args: {} }))));
    await report("big " + (await call('{"cmd":"test:echo","args":{"v":-9007199254740993}}')));
    await report("bad " + (await call('{"cmd":"debug:log","args":{"message":5}}')));
    await report("displays " + (await call(JSON.stringify({ cmd: "displays:list" }))));
    const picking = call(JSON.stringify({ cmd: "test:pickMedia" }));
    await report("picking");
    await report("echo while picking " + (await call('{"cmd":"test:echo","args":{"v":1}}')));
    await report("picked " + (await picking));
    const inline = document.createElement("script");
    inline.textContent = "window.inlineRan = true";
    document.head.appendChild(inline);
    await report("inline " + (window.inlineRan === true));
    await call(JSON.stringify({ cmd: "test:emit", args: { name: "stage:layout", payload: { on: true } } }));
  } catch (e) {
    await report("failed " + e);
  }
})();
