// Runs the benchmark page (build/web/bin/bench.html) in headless chromium
// and prints its figures: the minimal WebGL2 program against the game
// playing level 1, first frame, frame interval, frame cost, download.
//
//   node tests/web/bench.mjs [--page-dir build/web/bin] [--finish]
//
// --finish makes every frame wait for its drawing (glFinish), so that frame
// costs include the GPU's work (here SwiftShader's, on the CPU).
import path from "node:path";

import {fail, launchBrowser} from "./browser.mjs";
import {serve} from "./serve.mjs";

const at = process.argv.indexOf("--page-dir");
const pageDir = path.resolve(at > 0 ? process.argv[at + 1] : "build/web/bin");
const finish = process.argv.includes("--finish");

const {browser, close} = await launchBrowser();
const server = await serve(pageDir);
try {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 700});
  await page.goto(server.url + "bench.html" + (finish ? "?finish" : ""));
  await page.waitForFunction(() => window.benchResult, {timeout: 180000, polling: 250});
  const r = await page.evaluate(() => window.benchResult);
  const ms = (v) => v.toFixed(2).padStart(9) + " ms";
  const verdict = (t) => (t.met ? "met" : "MISSED");
  console.log(`                                 minimal WebGL2      game, level 1   target`);
  console.log(`first frame after navigation   ${ms(r.minimal.firstFrame)}    ${ms(r.game.firstFrame)}   <= 1.5 x minimal + asset download (${r.game.assetDownload.toFixed(1)} ms) = ${r.targets.firstFrame.limit.toFixed(1)} ms: ${verdict(r.targets.firstFrame)}`);
  console.log(`frame interval, median         ${ms(r.minimal.intervalMedian)}    ${ms(r.game.intervalMedian)}   <= 3 x minimal: ${verdict(r.targets.frameInterval)}`);
  console.log(`frame cost${finish ? " (glFinish)" : "           "}, median ${ms(r.minimal.costMedian)}    ${ms(r.game.costMedian)}`);
  console.log(`frame cost, 95th percentile    ${ms(r.minimal.costP95)}    ${ms(r.game.costP95)}`);
  console.log(`download wasm+js+data, gzip    ${((r.download.files["minimal.wasm"].gzip + r.download.files["minimal.js"].gzip) / 1024).toFixed(0).padStart(9)} KiB   ${(r.download.gzip / 1024).toFixed(0).padStart(9)} KiB   <= 3 MiB: ${verdict(r.targets.download)} (raw ${(r.download.raw / 1024).toFixed(0)} KiB)`);
  console.log(`frames measured: minimal ${r.minimal.frames}, game ${r.game.frames} (level 1 in play)`);
} catch (e) {
  fail("benchmark: " + e.message);
} finally {
  await close();
  server.close();
}
