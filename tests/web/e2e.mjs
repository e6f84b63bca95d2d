// The browser build played in a real browser: headless chromium (WebGL2
// through SwiftShader) as a phone of 360 x 640 CSS pixels at scale 2 with a
// touch screen, served from 127.0.0.1. It taps to start and hears the tap's
// sound on the game's audio output, drags the four handles of level 1 into
// their zones with touches (a second finger lands during the first drag and
// is ignored), waits for the level-complete screen, taps the next button, sees the progression
// Complete event of level 1 and level 2 start, changes the screen's density
// and back, drags a handle of level 2 through a touch the system cancels
// (a release where the finger last was), reloads and sees level 2 again.
// Screenshots of those moments go to --shots, checked at the figure's chest,
// the white page and the heart.
//
//   node e2e.mjs --page-dir build/web/bin --shots build/web/web-shots
//
// The browser is the first of chromium / chromium-browser / google-chrome
// on PATH, or POSEGAME_CHROMIUM. Anything missing fails in one line that
// says what to install.
import {existsSync} from "node:fs";
import {mkdir} from "node:fs/promises";
import path from "node:path";

import {fail, launchBrowser} from "./browser.mjs";
import {serve} from "./serve.mjs";

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const pageDir = path.resolve(option("--page-dir", "build/web/bin"));
const shotsDir = path.resolve(option("--shots", path.join(pageDir, "..", "web-shots")));
for (const file of ["posegame.html", "posegame.js", "posegame.wasm", "posegame.data", "posegame.data.js"])
  if (!existsSync(path.join(pageDir, file))) fail(`${path.join(pageDir, file)} is missing: build the web preset (cmake --workflow --preset web)`);

const {browser, close} = await launchBrowser();
const server = await serve(pageDir);

let page;
const problems = [];
const warnings = [];  // told when the run fails
async function finish(code) {
  await close();
  server.close();
  process.exit(code);
}

function check(condition, what) {
  if (!condition) throw new Error(what);
}

// --- the run ---------------------------------------------------------------

async function probe() {
  return JSON.parse(await page.evaluate(() => Module.ccall("posegame_probe", "string", [], [])));
}

async function until(what, test, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function frames(n) {
  await page.evaluate((n) => new Promise((resolve) => {
    const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

async function events() {
  return page.evaluate(() => globalThis.posegameEvents || []);
}

async function openLevel(index) {
  await until("the first drawn frame", () => page.evaluate(() => typeof globalThis.posegameFirstFrame === "number"));
  return until(`level ${index}`, async () => {
    const p = await probe();
    return p.buildIndex === index && p.handles.length > 0 ? p : null;
  });
}

// Screenshot as the browser shows it, and the colours (0..1) at CSS points.
async function shoot(name, points) {
  const png = await page.screenshot({path: path.join(shotsDir, name)});
  return page.evaluate(async (base64, points) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const scale = image.width / innerWidth;
    return points.map(([x, y]) => Array.from(context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data)
                                      .slice(0, 3).map((v) => v / 255));
  }, Buffer.from(png).toString("base64"), points);
}

const isWhite = ([r, g, b], at = 0.92) => r > at && g > at && b > at;
const isShirt = ([r, g]) => r > 0.6 && r - g > 0.25;
const isHeart = ([r, g]) => r > 0.7 && g < 0.45;
const describe = (c) => "rgb(" + c.map((v) => Math.round(v * 255)).join(",") + ")";

async function drag(from, to) {
  const steps = 12;
  await page.touchscreen.touchStart(from[0], from[1]);
  await frames(2);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps);
    await frames(1);
  }
  await frames(2);
  await page.touchscreen.touchEnd();
  await frames(3);
}

// Touches as the browser's input layer sends them (several fingers at once,
// a touch the system cancels), through the DevTools protocol.
let touch;
async function touches(type, points) {
  await touch.send("Input.dispatchTouchEvent", {type, touchPoints: points.map(([x, y, id]) => ({x, y, id}))});
  await frames(1);
}

// A drag with a second finger that lands on the screen partway and lifts
// again: the game follows the first finger only.
async function dragWithSecondFinger(from, to) {
  const at = (t) => [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t, 1];
  await touches("touchStart", [at(0)]);
  await frames(1);
  const second = (t) => [40 + 200 * t, 600 - 300 * t, 2];
  await touches("touchStart", [at(0), second(0)]);
  for (let i = 1; i <= 12; ++i) await touches("touchMove", [at(i / 12), second(i / 12)]);
  await touches("touchEnd", [at(1)]);
  await frames(2);
  await touches("touchEnd", []);
  await frames(3);
}

// An analyser on the game's audio output; globalThis.heard.peak keeps the
// loudest sample it has seen until `listening` is cleared. Its window
// (0.68 s) is far longer than a frame, so reading it every animation frame
// misses no sound.
async function listenToAudio() {
  return page.evaluate(() => {
    const audio = Module.posegameAudio;
    const analyser = audio.context.createAnalyser();
    analyser.fftSize = 32768;
    audio.output.connect(analyser);
    const heard = globalThis.heard = {context: audio.context, peak: 0, listening: true};
    const samples = new Float32Array(analyser.fftSize);
    const read = () => {
      if (!heard.listening) {
        audio.output.disconnect(analyser);
        return;
      }
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples) heard.peak = Math.max(heard.peak, Math.abs(v));
      requestAnimationFrame(read);
    };
    read();
  });
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

// The device scale factor changed as a screen of another density would,
// the viewport's size kept. Chromium's emulation does not send the change
// event of the media query that the page listens on, so the test sends it
// to the query the page armed, as the browser would.
async function changeDensity(scale) {
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: scale, isMobile: true, hasTouch: true});
  const armed = await page.evaluate(() => {
    const watch = Module.posegamePixelRatio;
    const media = watch.query.media;
    watch.query.dispatchEvent(new Event("change"));
    return media;
  });
  const want = [Math.round(360 * scale), Math.round(640 * scale)];
  await until(`the canvas at ${want[0]} x ${want[1]} pixels after the density became ${scale}`, () => page.evaluate((want) => {
    const canvas = document.getElementById("canvas");
    return canvas.width === want[0] && canvas.height === want[1];
  }, want));
  const rearmed = await page.evaluate(() => Module.posegamePixelRatio.query.media);
  check(rearmed.includes(`${scale}dppx`), `after the density became ${scale}, the page listens on "${rearmed}" (before: "${armed}")`);
  await frames(5);
  const level = await probe();
  const [chest] = await shoot(`web-density-${scale}.png`, [level.chest]);
  check(isShirt(chest), `the figure is not drawn at its chest at density ${scale}: ` + describe(chest));
}

async function play() {
  touch = await page.createCDPSession();
  await page.goto(server.url + "posegame.html");
  let level = await openLevel(1);
  const size = await page.evaluate(() => [innerWidth, innerHeight]);
  check(size[0] === 360 && size[1] === 640, "the page is not a 360 x 640 phone screen: " + size);
  await page.screenshot({path: path.join(shotsDir, "web-1-menu.png")});

  // The game's sound output, listened to where it leaves for the speakers:
  // silent on the menu, then the tap's sound. (Headless chromium lets a page
  // play before any gesture, so the wait for a gesture is not seen here.)
  await until("the game's audio output", () => page.evaluate(() => Boolean(globalThis.Module?.posegameAudio)));
  await listenToAudio();
  await frames(20);
  const silence = await page.evaluate(() => globalThis.heard.peak);
  check(silence < 0.001, `the menu is not silent before the tap: peak ${silence}`);

  // A tap on an empty spot at the top starts the level, with its sound; the
  // guide shows a moment.
  await page.touchscreen.tap(180, 20);
  const heard = await until("the start of the level heard on the audio output", async () => {
    const now = await page.evaluate(() => ({state: globalThis.heard.context.state, peak: globalThis.heard.peak}));
    return now.state === "running" && now.peak > 0.02 ? now : null;
  });
  await page.evaluate(() => { globalThis.heard.listening = false; });
  console.log(`web test: the tap to start was heard, peak ${heard.peak.toFixed(2)}`);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  level = await probe();
  const [chest] = await shoot("web-2-play.png", [level.chest]);
  check(isShirt(chest), "the figure's shirt is not at its chest in play: " + describe(chest));

  check(level.handles.length === 4, "level 1 has " + level.handles.length + " movable handles, not 4");
  for (const [index, handle] of level.handles.entries()) {
    const now = (await probe()).handles.find((h) => h.name === handle.name);
    if (index === 0) await dragWithSecondFinger(now.at, now.zone);
    else await drag(now.at, now.zone);
    const after = (await probe()).handles.find((h) => h.name === handle.name);
    check(!after || after.inside || (await probe()).next, `handle ${handle.name} did not reach its zone`);
  }
  await page.screenshot({path: path.join(shotsDir, "web-3-placed.png")});

  const done = await until("the counted likes on the level-complete screen", async () => {
    const p = await probe();
    return p.next && p.likesCounted && p.heart ? p : null;
  });
  await frames(10);
  // The page below the next button: white, but for a firework's spark here and there.
  const below = Math.min(630, done.next[1] + 45);
  const strip = Array.from({length: 40}, (_, i) => [4 + i * 9, Math.min(636, below + (i % 4) * 3)]);
  const [heart, ...top] = await shoot("web-4-likes.png", [done.heart, ...strip]);
  const white = top.filter((c) => isWhite(c)).length;
  check(white >= 0.8 * top.length, `the page is not white around the complete level: ${white} of ${top.length} points`);
  check(isHeart(heart), "the heart is not red at its spot: " + describe(heart));

  await page.touchscreen.tap(done.next[0], done.next[1]);
  // The level counts as finished as the player leaves it for the next.
  await until("the progression Complete event of level 1", async () =>
    (await events()).some((e) => e.sdk === "analytics" && e.event === "progression" && e.status === "Complete" && e.level === "0001"));
  level = await until("level 2 after the next button", async () => {
    const p = await probe();
    return p.buildIndex === 2 ? p : null;
  });
  await until("the progression Start event of level 2", async () =>
    (await events()).some((e) => e.event === "progression" && e.status === "Start" && e.level === "0002"));
  await frames(10);
  const [chest2] = await shoot("web-5-level2.png", [level.chest]);
  check(isShirt(chest2), "the figure is not drawn on level 2: " + describe(chest2));

  // The screen's density changes without a resize (the window dragged to
  // another screen, the browser's zoom): the canvas is laid out again, sharp
  // at the new density, and the game still draws and takes touches there.
  await changeDensity(3);
  await changeDensity(2);

  // A touch the system cancels mid-drag is a release where the finger last
  // was: the handle stays there, the pointer is up, and a new finger starts
  // a new drag that takes the handle home.
  await page.touchscreen.tap(180, 20);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const first = (await probe()).handles.find((h) => !h.inside);
  check(first, "level 2 has no handle outside its zone");
  const half = [(first.at[0] + first.zone[0]) / 2, (first.at[1] + first.zone[1]) / 2];
  await touches("touchStart", [[first.at[0], first.at[1], 7]]);
  for (let i = 1; i <= 6; ++i)
    await touches("touchMove", [[first.at[0] + (half[0] - first.at[0]) * i / 6, first.at[1] + (half[1] - first.at[1]) * i / 6, 7]]);
  await frames(2);
  const held = await probe();
  const before = held.handles.find((h) => h.name === first.name);
  check(held.pointer.held && distance(held.pointer.at, half) < 2, `the pointer is not held at the touch (${held.pointer.at}, touch at ${half})`);
  check(distance(before.at, first.at) > 10, `handle ${first.name} did not follow the touch before it was cancelled`);
  check(!before.inside, `handle ${first.name} reached its zone before the touch was cancelled`);
  await touches("touchCancel", []);
  await frames(3);
  const cancelled = await probe();
  check(!cancelled.pointer.held, "the pointer is still held after the touch was cancelled");
  check(distance(cancelled.pointer.at, half) < 2, `the cancelled touch was released at ${cancelled.pointer.at}, not where the finger last was (${half})`);
  await frames(10);
  const after = (await probe()).handles.find((h) => h.name === first.name);
  check(distance(after.at, before.at) < 2, `handle ${first.name} moved from ${before.at} to ${after.at} after the touch was cancelled`);
  const steps = 12;
  await touches("touchStart", [[after.at[0], after.at[1], 8]]);
  for (let i = 1; i <= steps; ++i)
    await touches("touchMove", [[after.at[0] + (after.zone[0] - after.at[0]) * i / steps, after.at[1] + (after.zone[1] - after.at[1]) * i / steps, 8]]);
  await frames(2);
  await touches("touchEnd", []);
  await frames(3);
  const home = (await probe()).handles.find((h) => h.name === first.name);
  check(home && home.inside, `after a cancelled touch, a new touch could not drag handle ${first.name} into its zone`);

  // The progress is in the browser's storage once its copy has landed.
  await until("the stored progress", () => page.evaluate(() => !(globalThis.posegameStorage && globalThis.posegameStorage.busy)));
  await page.reload();
  level = await openLevel(2);
  await frames(10);
  const [chest3] = await shoot("web-6-reloaded.png", [level.chest]);
  check(isShirt(chest3), "the figure is not drawn after the reload: " + describe(chest3));
  const started = (await events()).filter((e) => e.event === "progression" && e.status === "Start").map((e) => e.level);
  check(started.length > 0 && started.every((l) => l === "0002"), "after the reload the game started " + started.join(", ") + ", not level 2");
}

// --- main -------------------------------------------------------------------

try {
  page = await browser.newPage();
  await page.setViewport({width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  page.on("response", (r) => {
    if (r.status() >= 400) problems.push(`${r.url()} answered ${r.status()}`);
  });
  page.on("console", (m) => {
    if (m.type() === "error") problems.push("console error: " + m.text());
    else if (m.type() === "warn" || m.type() === "warning") warnings.push(m.text());
  });
  await mkdir(shotsDir, {recursive: true});
  await play();
  check(problems.length === 0, problems.join("; "));
  console.log(`web test: passed; screenshots in ${shotsDir}`);
  await finish(0);
} catch (e) {
  const shot = path.join(shotsDir, "web-failure.png");
  if (page) await page.screenshot({path: shot}).catch(() => {});
  const also = problems.filter((p) => !e.message.includes(p));
  console.error("web test: " + e.message + (also.length ? " (also: " + also.join("; ") + ")" : ""));
  console.error(`web test: the page as it was: ${shot}`);
  for (const w of warnings) console.error("web test: the page warned: " + w);
  await finish(1);
}
