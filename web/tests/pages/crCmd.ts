// The test harness cr-cmd as a child process: the program's start-up without
// windows on a data folder, its real local server, one JSON command a line.
import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { createInterface } from 'node:readline';
import { join, resolve } from 'node:path';

export const CR_CMD = resolve(process.env.CR_CMD ?? join(__dirname, '../../../build/cr-cmd'));

interface Answer {
  id: number;
  ok: boolean;
  value?: unknown;
  error?: string;
}

export class CrCmd {
  port = 0;
  private nextId = 1;
  private pending = new Map<number, (a: Answer, line: string) => void>();
  private eventHandlers: Array<(name: string, payloadJson: string) => void> = [];
  private stderr: string[] = [];
  private exited: Promise<number | null>;

  private constructor(private child: ChildProcessWithoutNullStreams) {
    this.exited = new Promise((ok) => child.on('exit', (code) => ok(code)));
    createInterface({ input: child.stdout }).on('line', (line) => {
      const a = JSON.parse(line) as Answer;
      this.pending.get(a.id)?.(a, line);
      this.pending.delete(a.id);
    });
  }

  // Starts on the data folder with the port stored before the start (0: any free
  // port) and resolves once the start has finished, with the port bound.
  // pickFile lists the paths the media import's file dialog answers, one a line.
  static start(data: string, port = 0, pickFile?: string): Promise<CrCmd> {
    const args = ['--data', data, '--port', String(port), ...(pickFile ? ['--pick', pickFile] : [])];
    const cr = new CrCmd(spawn(CR_CMD, args));
    return new Promise((ok, fail) => {
      createInterface({ input: cr.child.stderr }).on('line', (line) => {
        cr.stderr.push(line);
        if (cr.port !== 0 && line.startsWith('{"event":')) {
          const e = /^\{"event":("(?:[^"\\]|\\.)*"),"payload":(.*)\}$/.exec(line);
          if (e) for (const h of cr.eventHandlers) h(JSON.parse(e[1]) as string, e[2]);
          return;
        }
        if (!line.startsWith('{"event":"ready"')) return;
        cr.port = (JSON.parse(line) as { payload: { port: number } }).payload.port;
        ok(cr);
      });
      void cr.exited.then((code) => fail(new Error(`cr-cmd exited with ${code}: ${cr.stderr.join('\n')}`)));
    });
  }

  // The command's value; a refusal rejects with its text.
  command<T = unknown>(cmd: string, args: Record<string, unknown>): Promise<T> {
    const id = this.nextId++;
    return new Promise<T>((ok, fail) => {
      this.pending.set(id, (a) => (a.ok ? ok(a.value as T) : fail(new Error(`${cmd}: ${a.error}`))));
      this.child.stdin.write(`${JSON.stringify({ cmd, args, id })}\n`);
    });
  }

  // Forwards a page's command text ({"cmd":…,"args":…}) unchanged and answers the
  // reply envelope's text as the program would, so large integers keep every digit.
  forward(text: string): Promise<string> {
    const id = this.nextId++;
    return new Promise<string>((ok) => {
      this.pending.set(id, (_a, line) => ok(line.replace(/^\{"id":\d+,/, '{')));
      this.child.stdin.write(`{"id":${id},${text.trim().slice(1)}\n`);
    });
  }

  // Page events the program sends (name and payload as JSON text).
  onEvent(handler: (name: string, payloadJson: string) => void) {
    this.eventHandlers.push(handler);
  }

  // Ends the process at once, as a crash or a power cut would.
  async kill() {
    this.child.kill('SIGKILL');
    await this.exited;
  }

  // Ends the input; the harness finishes its work and exits.
  async stop() {
    this.child.stdin.end();
    await this.exited;
  }
}
