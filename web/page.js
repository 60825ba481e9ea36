// The page around the game: sizes the canvas to the screen in device pixels, keeps the page from
// scrolling or zooming under a dragging finger, shows loading progress and start failures, and
// serves the game's read-only state hook, window.tuft.
"use strict";

(function () {
    const canvas = document.getElementById("canvas");
    const status = document.getElementById("status");
    const statusText = document.getElementById("status-text");
    const statusProgress = document.getElementById("status-progress");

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
    function fail(text) {
        failure = String(text);
        status.classList.add("failed");
        showStatus("The game could not start: " + failure);
        console.error("tuft: " + failure);
    }

    // The latest frame's state, frozen, and the recent frames, oldest first.
    let latest = null;
    const recent = [];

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

    // ?scene=N opens scene N of the build list instead of the boot scene; the game refuses a
    // number the build list does not hold, and the page anything that is not a number.
    const sceneParameter = new URLSearchParams(window.location.search).get("scene");
    const gameArguments = [];
    if (sceneParameter !== null) {
        if (/^[0-9]{1,4}$/.test(sceneParameter)) {
            gameArguments.push("--scene", sceneParameter);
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
            if (!text || latest !== null || failure !== null) {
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
        tuftOnFrame: (state) => {
            const frame = Object.freeze({
                frame: state.frame,
                frameTimeMs: state.frameTimeMs,
                storedLevel: state.storedLevel,
                step: state.step,
                gameState: state.gameState,
                progress: state.progress,
                pad: padOnPage(state.pad),
            });
            if (latest === null) {
                status.hidden = true;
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
        // {frame, frameTimeMs, storedLevel, step, gameState, progress, pad}, or null before the
        // first frame. step and gameState are null outside the game scene, progress outside the
        // felt step, pad ({left, top, width, height}) while there is no felted surface on screen.
        state: () => (latest === null ? null : {...latest}),
        // The last frames' states, oldest first.
        recentFrames: () => recent.map((frame) => ({...frame})),
        // Why the game could not start, or null.
        error: () => failure,
    });

    showStatus("Loading the game…", 0);
})();
