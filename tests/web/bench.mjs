// Runs the benchmark page (build/web/bin/bench.html) in headless chromium
// and prints its figures: the minimal WebGL2 program against the game
// playing level 1, first frame, frame interval, frame cost, download.
//
//   node tests/web/bench.mjs [--page-dir build/web/bin] [--finish] [--runs N]
//
// --finish makes every frame wait for its drawing (glFinish), so that frame
// costs include the GPU's work (here SwiftShader's, on the CPU).
//
// The first frames swing from run to run with the machine's load, the
// minimal program's as much as the game's, so the pair is started N times
// (7 unless told): each time in a fresh browser with a fresh profile (a
// first visit: nothing compiled, cached or stored from a run before), the
// minimal program first in odd runs and the game first in even ones. The
// first run also measures the frames; the others measure the first frames
// alone. Each run's target is its own: the game against 1.5 x that run's
// minimal start plus that run's asset download.
import path from "node:path";

import {fail, launchBrowser} from "./browser.mjs";
import {serve} from "./serve.mjs";

const option = (name, otherwise) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : otherwise;
};
const pageDir = path.resolve(option("--page-dir", "build/web/bin"));
const finish = process.argv.includes("--finish");
const runs = Number(option("--runs", "7"));
if (!Number.isInteger(runs) || runs < 1) fail(`--runs needs a whole number of at least 1, got '${option("--runs")}'`);

async function runPair(server, query) {
  const {browser, close} = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 700});
    await page.goto(server.url + "bench.html" + query);
    await page.waitForFunction(() => window.benchResult, {timeout: 180000, polling: 250});
    return await page.evaluate(() => window.benchResult);
  } finally {
    await close();
  }
}

const ms = (v) => v.toFixed(1).padStart(7) + " ms";
const verdict = (t) => (t.met ? "met" : "MISSED");
const server = await serve(pageDir);
try {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const query = [i > 0 ? "first" : "", i % 2 ? "game-first" : "", finish ? "finish" : ""].filter(Boolean).join("&");
    const r = await runPair(server, query ? "?" + query : "");
    results.push(r);
    if (i === 0) {
      console.log(`                                 minimal WebGL2      game, level 1   target`);
      console.log(`frame interval, median         ${ms(r.minimal.intervalMedian)}      ${ms(r.game.intervalMedian)}     <= 3 x minimal: ${verdict(r.targets.frameInterval)}`);
      console.log(`frame cost${finish ? " (glFinish)" : "           "}, median ${ms(r.minimal.costMedian)}      ${ms(r.game.costMedian)}`);
      console.log(`frame cost, 95th percentile    ${ms(r.minimal.costP95)}      ${ms(r.game.costP95)}`);
      console.log(`download wasm+js+data, gzip    ${((r.download.files["minimal.wasm"].gzip + r.download.files["minimal.js"].gzip) / 1024).toFixed(0).padStart(7)} KiB      ${(r.download.gzip / 1024).toFixed(0).padStart(7)} KiB     <= 3 MiB: ${verdict(r.targets.download)} (raw ${(r.download.raw / 1024).toFixed(0)} KiB)`);
      console.log(`frames measured: minimal ${r.minimal.frames}, game ${r.game.frames} (level 1 in play)`);
      console.log(`first frame after navigation, run by run (limit: 1.5 x minimal + asset download):`);
    }
    const t = r.targets.firstFrame;
    console.log(`  run ${String(i + 1).padStart(2)} ${i % 2 ? "game first   " : "minimal first"}  minimal ${ms(r.minimal.firstFrame)}   game ${ms(r.game.firstFrame)}   ` +
                `limit ${ms(t.limit)} (assets ${r.game.assetDownload.toFixed(1)} ms)  game - limit ${(r.game.firstFrame - t.limit).toFixed(1).padStart(7)} ms: ${verdict(t)}`);
  }
  const spread = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return `${sorted[Math.floor(sorted.length / 2)].toFixed(1)} (${sorted[0].toFixed(1)}-${sorted[sorted.length - 1].toFixed(1)})`;
  };
  const met = results.filter((r) => r.targets.firstFrame.met).length;
  console.log(`first frame, median (min-max) of ${runs}: minimal ${spread(results.map((r) => r.minimal.firstFrame))} ms, ` +
              `game ${spread(results.map((r) => r.game.firstFrame))} ms, limit ${spread(results.map((r) => r.targets.firstFrame.limit))} ms, ` +
              `game - limit ${spread(results.map((r) => r.game.firstFrame - r.targets.firstFrame.limit))} ms; met in ${met} of ${runs}`);
} catch (e) {
  fail("benchmark: " + e.message);
} finally {
  server.close();
}
