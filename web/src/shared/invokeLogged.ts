// Every command call but the logger's own is logged at its start, success and failure.
export type CommandCall = (command: string, args: Record<string, unknown>) => Promise<unknown>;

export function createInvokeLogged(call: CommandCall, now: () => number = () => performance.now()) {
  const log = (message: string) => {
    try {
      call('debug:log', { message }).catch(() => {});
    } catch {
      // logging never changes a command's outcome
    }
  };
  return async function invokeLogged(command: string, args: Record<string, unknown> = {}): Promise<unknown> {
    if (command === 'debug:log') return call(command, args);
    const start = now();
    log(`ipc start ${command}`);
    try {
      const result = await call(command, args);
      log(`ipc ok ${command} ${Math.round(now() - start)}ms`);
      return result;
    } catch (err) {
      log(`ipc err ${command} ${Math.round(now() - start)}ms ${String(err)}`);
      throw err;
    }
  };
}
