// Full screen on and off ("Vollbild", F11); a refusal (no user gesture, a frame) is only logged.

export async function toggleFullScreen() {
    try {
        if (document.fullscreenElement)
            await document.exitFullscreen();
        else
            await document.documentElement.requestFullscreen();
    } catch (error) {
        console.warn(`Keilfeld: full screen refused (${error.message})`);
    }
}
