// Headless chromium for the browser test and the benchmark runner: the
// system's chromium (POSEGAME_CHROMIUM, or the first of chromium,
// chromium-browser, google-chrome on PATH) driven by puppeteer-core, with
// WebGL2 through SwiftShader and a fresh profile. Anything missing ends the
// run with one line that says what to install.
import {existsSync} from "node:fs";
import {mkdtemp, rm} from "node:fs/promises";
import {tmpdir} from "node:os";
import path from "node:path";

export function fail(line) {
  console.error("web test: " + line);
  process.exit(1);
}

function findBrowser() {
  const chosen = process.env.POSEGAME_CHROMIUM;
  if (chosen) {
    if (!existsSync(chosen)) fail(`POSEGAME_CHROMIUM=${chosen} does not exist`);
    return chosen;
  }
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    for (const dir of (process.env.PATH || "").split(path.delimiter)) {
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  fail("no chromium on PATH: install chromium (tools/install-deps), or set POSEGAME_CHROMIUM to a Chromium binary");
}

/// Resolves to {browser, close}; close() also removes the profile.
export async function launchBrowser() {
  let puppeteer;
  try {
    puppeteer = (await import("puppeteer-core")).default;
  } catch {
    fail("puppeteer-core is missing: run tools/install-deps (npm ci in tests/web)");
  }
  const executablePath = findBrowser();
  const userDataDir = await mkdtemp(path.join(tmpdir(), "posegame-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic",
  ];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({executablePath, headless: false, args, userDataDir});
  return {
    browser,
    close: async () => {
      await browser.close().catch(() => {});
      await rm(userDataDir, {recursive: true, force: true}).catch(() => {});
    },
  };
}
