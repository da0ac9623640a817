// The desktop program under --drive, for the browser tests to hold the
// browser's answers against: one driver line in, one JSON answer out.
import {spawn} from 'node:child_process';
import readline from 'node:readline';

export class NativeGame {
  // `program`: build/snackshift; `args`: its options after --drive.
  constructor(program, args, env = {}) {
    this.child = spawn(program, ['--drive', '--quiet', ...args], {
      stdio: ['pipe', 'pipe', 'pipe'],
      env: {...process.env, ...env},
    });
    this.stderr = '';
    this.child.stderr.on('data', (d) => {
      this.stderr = (this.stderr + d).slice(-20000);
    });
    this.answers = [];
    this.waiting = [];
    readline.createInterface({input: this.child.stdout}).on('line', (line) => {
      const w = this.waiting.shift();
      if (w) w.resolve(JSON.parse(line));
    });
    this.exited = new Promise((resolve) => this.child.on('exit', (code) => {
      for (const w of this.waiting.splice(0)) w.reject(new Error(`the game exited (${code}): ${this.stderr}`));
      resolve(code);
    }));
  }

  run(line) {
    return new Promise((resolve, reject) => {
      this.waiting.push({resolve, reject});
      this.child.stdin.write(`${line}\n`);
    });
  }

  async quit() {
    this.child.stdin.end();
    return this.exited;
  }
}
