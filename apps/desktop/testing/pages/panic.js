window.webkit.messageHandlers.cr.postMessage(JSON.stringify({ cmd: "test:panic" }));
