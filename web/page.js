// The page around the game: sizes the canvas to the screen in device pixels, keeps the page from
// scrolling or zooming under a dragging finger, downloads the game with its progress shown,
// shows start failures, resumes the game's sound on the first touch or click (browsers hold a
// page's audio until then), and serves the game's read-only state hook, window.tuft.
//
// The first download is the module (tuft.wasm) and the packed content (tuft.data, everything but
// the mesh buffers, which the game fetches as levels need them). Both are fetched here, so that
// the bar follows the bytes as they arrive, against the sizes the build wrote to loading.json;
// tuft.js then starts on those very bytes.
//
// An app on a phone: after the first frame the page registers the service worker (web/sw.js),
// which keeps the whole build for offline play; when the worker of a newer build is ready the
// page offers "New version: tap to reload" and reloads into it on a tap, so a page never runs on
// files of two builds. A demo scene opened by ?scene=N sits on top of the game in the page's
// history, so that the phone's back gesture inside the installed app leaves it for the game
// rather than closing the app.
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const status = document.getElementById("status");
    const statusText = document.getElementById("status-text");
    const statusProgress = document.getElementById("status-progress");
    const updateOffer = document.getElementById("update");

    // How many frames window.tuft.recentFrames() keeps: about half a minute at 60 frames a second.
    const kRecentFrames = 2000;

    // The drawing buffer follows the canvas' CSS size times the device pixel ratio, so the game
    // draws one pixel per device pixel; the game reads the size each frame.
    function fitCanvas() {
        const rect = canvas.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const width = Math.max(1, Math.round(rect.width * ratio));
        const height = Math.max(1, Math.round(rect.height * ratio));
        if (canvas.width !== width || canvas.height !== height) {
            canvas.width = width;
            canvas.height = height;
        }
    }
    fitCanvas();
    window.addEventListener("resize", fitCanvas);
    window.addEventListener("orientationchange", fitCanvas);
    if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", fitCanvas);
    }

    // Nothing on the page scrolls, zooms or opens a menu: a drag is the game's.
    const prevent = (event) => event.preventDefault();
    document.addEventListener("touchmove", prevent, {passive: false});
    document.addEventListener("gesturestart", prevent, {passive: false});
    document.addEventListener("dblclick", prevent, {passive: false});
    document.addEventListener("contextmenu", prevent);

    // The game's audio contexts (Module.tuftAudioContexts, platform/web/page_audio.h) start
    // suspended where the browser wants a gesture first. Each touch, click or key resumes them
    // until they run; only these events let a page start its sound.
    const audioContexts = () =>
        (window.Module && typeof window.Module.tuftAudioContexts === "function"
             ? window.Module.tuftAudioContexts()
             : []);
    const resumeAudio = () => {
        for (const context of audioContexts()) {
            if (context.state === "suspended") {
                context.resume().catch(() => {});
            }
        }
    };
    for (const type of ["touchend", "pointerup", "mousedown", "click", "keydown"]) {
        window.addEventListener(type, resumeAudio, {capture: true, passive: true});
    }

    function showStatus(text, fraction) {
        status.hidden = false;
        statusText.textContent = text;
        if (fraction === undefined) {
            statusProgress.removeAttribute("value");
        } else {
            statusProgress.value = fraction;
        }
    }

    let failure = null;
    let downloaded = false;
    function fail(text) {
        failure = String(text);
        status.classList.add("failed");
        showStatus("The game could not start: " + failure);
        console.error("tuft: " + failure);
    }

    // The latest frame's state, frozen, and the recent frames, oldest first.
    let latest = null;
    const recent = [];
    // The timed run's outcome, frozen, once it is over.
    let timedRun = null;
    // This page's build (loading.json, written with the build: known before the first frame),
    // and the build of the service worker serving the page.
    let pageBuild = null;
    let workerBuild = null;

    // The game reports the felted pad in drawing-buffer pixels from the bottom left; the hook
    // gives it in CSS pixels of the viewport from the top left, where touches and clicks land.
    function padOnPage(pad) {
        if (!pad || canvas.width === 0 || canvas.height === 0) {
            return null;
        }
        const rect = canvas.getBoundingClientRect();
        const sx = rect.width / canvas.width;
        const sy = rect.height / canvas.height;
        return Object.freeze({
            left: rect.left + pad.x * sx,
            top: rect.top + (canvas.height - pad.y - pad.height) * sy,
            width: pad.width * sx,
            height: pad.height * sy,
        });
    }

    // A touch point the game reports the same way, as the viewport's CSS pixels of that point.
    function pointOnPage(point) {
        if (!point || canvas.width === 0 || canvas.height === 0) {
            return null;
        }
        const rect = canvas.getBoundingClientRect();
        return Object.freeze({
            x: rect.left + point.x * (rect.width / canvas.width),
            y: rect.top + (canvas.height - point.y) * (rect.height / canvas.height),
        });
    }

    function targetsOnPage(targets, trimArea) {
        return Object.freeze({
            trimArea: padOnPage(trimArea),
            colour: pointOnPage(targets.colour),
            eye: pointOnPage(targets.eye),
            mouth: pointOnPage(targets.mouth),
            validate: pointOnPage(targets.validate),
            pieces: Object.freeze(targets.pieces.map(pointOnPage)),
            creature: pointOnPage(targets.creature),
            next: pointOnPage(targets.next),
            haptics: pointOnPage(targets.haptics),
            winning: targets.winning,
        });
    }

    // ?scene=N opens scene N of the build list instead of the boot scene; the game refuses a
    // number the build list does not hold, and the page anything that is not a number.
    // ?timed-run plays the game's timed frame run (the frames the native benchmark times too)
    // instead of taking touches; window.tuft.timedRun() gives its frame times once it is over.
    const query = new URLSearchParams(window.location.search);
    const sceneParameter = query.get("scene");
    const gameArguments = [];
    if (query.has("timed-run")) {
        gameArguments.push("--timed-run");
    }
    if (sceneParameter !== null) {
        if (/^[0-9]{1,4}$/.test(sceneParameter)) {
            gameArguments.push("--scene", sceneParameter);
            keepGameBehindDemo();
        } else {
            fail("?scene= takes a scene number of the build list, not \"" + sceneParameter + "\"");
        }
    }

    window.Module = {
        canvas: canvas,
        arguments: gameArguments,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: (text) => {
            // Once the page has the module and the content, the loader's own words ("Running...")
            // say no more than "Starting the game…" does.
            if (!text || latest !== null || failure !== null || downloaded) {
                return;
            }
            // "Downloading data... (3145728/15728640)"
            const counts = /\((\d+)\/(\d+)\)/.exec(text);
            if (counts) {
                showStatus("Loading the game…", Number(counts[1]) / Math.max(1, Number(counts[2])));
            } else {
                showStatus(text.replace(/\.\.\.$/, "…"));
            }
        },
        onAbort: (what) => fail(what),
        tuftOnFailure: (text) => fail(text),
        tuftOnTimedRun: (run) => {
            timedRun = Object.freeze({
                frameTimesMs: Object.freeze([...run.frameTimesMs]),
                drawTimesMs: Object.freeze([...run.drawTimesMs]),
                screen: Object.freeze({...run.screen}),
            });
        },
        tuftOnFrame: (state) => {
            const frame = Object.freeze({
                frame: state.frame,
                frameTimeMs: state.frameTimeMs,
                storedLevel: state.storedLevel,
                step: state.step,
                gameState: state.gameState,
                progress: state.progress,
                pad: padOnPage(state.pad),
                menuStep: state.menuStep,
                menuCompleted: state.menuCompleted,
                hapticsOn: state.hapticsOn,
                targets: targetsOnPage(state.targets, state.trimArea),
            });
            if (latest === null) {
                status.hidden = true;
                if (!query.has("timed-run")) {
                    keepForOffline();
                }
            }
            latest = frame;
            recent.push(frame);
            if (recent.length > kRecentFrames) {
                recent.splice(0, recent.length - kRecentFrames);
            }
        },
    };

    // Read-only: each call returns copies, and nothing here reaches into the game.
    window.tuft = Object.freeze({
        // {frame, frameTimeMs, storedLevel, step, gameState, progress, pad, menuStep,
        // menuCompleted, hapticsOn, targets}, or null before the first frame. hapticsOn: the
        // player's haptics choice while the game's haptics button is loaded, else null. step and gameState are null
        // outside the game scene, progress outside the felt step, pad ({left, top, width, height})
        // while there is no felted surface on screen, menuStep (the menu flow's shown entry)
        // outside a menu flow. targets: where a player touches to win the level, each an {x, y}
        // point or null while a touch would not reach it - colour, eye and mouth (the level's own
        // items in their rows), trimArea (the trim step's grass, {left, top, width, height}, where
        // the finger sweeps the trimming tool), validate, pieces (a list: the pieces still in
        // their row), creature (where a piece drops), next (the win screen's button), haptics
        // (the haptics on/off button) - and winning, whether the winning node shows.
        state: () => (latest === null ? null : {...latest}),
        // The last frames' states, oldest first.
        recentFrames: () => recent.map((frame) => ({...frame})),
        // Under ?timed-run, once the run is over: {frameTimesMs (the C++ time of each timed
        // frame, in order), drawTimesMs (the renderer's part of each), screen ({width, height},
        // drawing-buffer pixels)}; else null.
        timedRun: () => (timedRun === null ? null
                                           : {frameTimesMs: [...timedRun.frameTimesMs],
                                              drawTimesMs: [...timedRun.drawTimesMs],
                                              screen: {...timedRun.screen}}),
        // Why the game could not start, or null.
        error: () => failure,
        // The state of the game's audio context: "suspended", "running", "closed", or "none"
        // while the game has none (before it starts, or without sound).
        audio: () => {
            const contexts = audioContexts();
            return contexts.length > 0 ? contexts[0].state : "none";
        },
        // The screen wake lock: {wanted (the game asks for it: a level is being played), held
        // (the browser granted it and has not taken it back)}.
        wakeLock: () => {
            const lock = window.Module && window.Module.tuftWakeLock;
            return {wanted: !!(lock && lock.wanted),
                    held: !!(lock && lock.sentinel && !lock.sentinel.released)};
        },
        // Offline play: {build (this page's build), worker (the build of the service worker
        // that serves the page, null while none does), updateOffered (the reload offer shows)}.
        offline: () => ({build: pageBuild, worker: workerBuild,
                         updateOffered: !updateOffer.hidden}),
    });

    // --- the installed app ------------------------------------------------------------------

    // The game's own address in the history below the demo's, so that going back from a demo
    // lands on the game; the game is then loaded afresh, as a launch would load it.
    function keepGameBehindDemo() {
        const demo = window.location.href;
        const game = new URL(window.location.href);
        game.searchParams.delete("scene");
        if (!(history.state && history.state.tuftDemo)) {
            history.replaceState({tuftGame: true}, "", game.href);
            history.pushState({tuftDemo: true}, "", demo);
        }
        window.addEventListener("popstate", (event) => {
            if (event.state && event.state.tuftGame) {
                window.location.replace(game.href);
            }
        });
    }

    // Shows the offer; a tap runs `onTap` once.
    function offerUpdate(onTap) {
        updateOffer.hidden = false;
        updateOffer.disabled = false;
        updateOffer.onclick = () => {
            updateOffer.disabled = true;
            onTap();
        };
    }

    // Registers the worker (after the first frame: its download of the rest of the build waits
    // until the game has what it draws), and watches for a newer build's.
    async function keepForOffline() {
        if (!("serviceWorker" in navigator)) {
            return;
        }
        const workers = navigator.serviceWorker;
        const hadController = workers.controller !== null;
        workers.addEventListener("message", (event) => {
            if (!event.data || event.data.type !== "build") {
                return;
            }
            workerBuild = event.data.build;
            // A page loaded from the network while a worker of another build took over (a build
            // published in between): its next files would be the other build's.
            if (pageBuild !== null && workerBuild !== pageBuild) {
                offerUpdate(() => window.location.reload());
            }
        });
        const askBuild = () => {
            if (workers.controller) {
                workers.controller.postMessage({type: "build"});
            }
        };
        let reloading = false;
        workers.addEventListener("controllerchange", () => {
            // The first worker takes over the page that registered it; a newer one only when
            // the player tapped the offer, and the page reloads into its build.
            if (hadController && !reloading) {
                reloading = true;
                window.location.reload();
                return;
            }
            askBuild();
        });
        askBuild();
        let registration;
        try {
            registration = await workers.register("sw.js");
        } catch (error) {
            console.warn("tuft: no offline play: " + (error.message || error));
            return;
        }
        const watch = (worker) => {
            if (!worker) {
                return;
            }
            const check = () => {
                if (worker.state === "installed" && workers.controller) {
                    offerUpdate(() => worker.postMessage({type: "activate"}));
                }
            };
            check();
            worker.addEventListener("statechange", check);
        };
        watch(registration.waiting);
        watch(registration.installing);
        registration.addEventListener("updatefound", () => watch(registration.installing));
        // A phone keeps an installed app's page for days: it looks for a newer build each time
        // it is shown again.
        document.addEventListener("visibilitychange", () => {
            if (!document.hidden) {
                registration.update().catch(() => {});
            }
        });
    }


    showStatus("Loading the game…", 0);
    startGame().catch((error) => fail(error.message || error));

    // loading.json: {bytes: the sizes of the first download's files, build: the build's name}.
    async function loadingNotes() {
        try {
            const response = await fetch("loading.json");
            return response.ok ? await response.json() : {};
        } catch {
            return {};
        }
    }

    // With no network, the mesh buffers of the worker's cache, read ahead: the game asks for the
    // first level's with a blocking request (app/web/web_content_fetcher.cpp), which the worker
    // never sees. Null while the network answers or no worker of this build serves the page.
    async function offlineFiles(build) {
        if (!build || !("serviceWorker" in navigator) || !navigator.serviceWorker.controller ||
            !("caches" in window)) {
            return null;
        }
        try {
            // sw.js is never served from the worker's cache: this asks the network itself.
            await fetch("sw.js", {method: "HEAD", cache: "no-store"});
            return null;
        } catch {
            // offline
        }
        const files = new Map();
        const cache = await caches.open("tuft-" + build);
        const site = new URL(".", window.location.href).href;
        for (const request of await cache.keys()) {
            if (request.url.startsWith(site + "content/") && request.url.endsWith(".bin")) {
                const response = await cache.match(request);
                files.set(request.url.slice(site.length),
                          new Uint8Array(await response.arrayBuffer()));
            }
        }
        return files;
    }

    // The file's bytes, telling `onBytes` how many have arrived so far.
    async function download(name, onBytes) {
        const response = await fetch(name);
        if (!response.ok) {
            throw new Error(`${name} could not be downloaded (HTTP ${response.status})`);
        }
        const chunks = [];
        let received = 0;
        const reader = response.body.getReader();
        for (;;) {
            const {done, value} = await reader.read();
            if (done) {
                break;
            }
            chunks.push(value);
            received += value.length;
            onBytes(received);
        }
        const bytes = new Uint8Array(received);
        let at = 0;
        for (const chunk of chunks) {
            bytes.set(chunk, at);
            at += chunk.length;
        }
        return bytes.buffer;
    }

    async function startGame() {
        const files = ["tuft.wasm", "tuft.data"];
        const notesAsked = loadingNotes();
        const received = {};
        let sizes = null;
        const update = () => {
            if (latest !== null || failure !== null) {
                return;
            }
            const total = sizes ? files.reduce((sum, name) => sum + (sizes[name] || 0), 0) : 0;
            const got = files.reduce((sum, name) => sum + (received[name] || 0), 0);
            // Without the sizes the bar cannot say how far along it is, only that it moves.
            showStatus("Loading the game…", total > 0 ? Math.min(1, got / total) : undefined);
        };
        notesAsked.then((notes) => {
            sizes = notes.bytes || {};
            update();
        });
        const [wasm, data] = await Promise.all(files.map((name) => download(name, (bytes) => {
            received[name] = bytes;
            update();
        })));
        pageBuild = (await notesAsked).build || null;
        window.Module.tuftOfflineFiles = await offlineFiles(pageBuild);
        downloaded = true;
        if (latest === null && failure === null) {
            showStatus("Starting the game…", 1);
        }
        window.Module.getPreloadedPackage = (name) =>
            String(name).split("/").pop() === "tuft.data" ? data : null;
        window.Module.instantiateWasm = (imports, done) => {
            WebAssembly.instantiate(wasm, imports)
                .then((result) => done(result.instance, result.module))
                .catch((error) => fail("the module could not start: " + error.message));
            return {};
        };
        const script = document.createElement("script");
        script.src = "tuft.js";
        script.onerror = () => fail("tuft.js could not be loaded");
        document.body.appendChild(script);
    }
})();
