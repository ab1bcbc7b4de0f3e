// Ctrl+C: the scene's 1x picture to the clipboard as a PNG.

export async function copyScene(view) {
    try {
        const png = await view.toPngBlob();
        await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
    } catch (error) {
        console.warn(`Keilfeld: the scene could not be copied (${error.message})`);
    }
}
