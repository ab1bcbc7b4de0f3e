// Ctrl+C: the scene as shown (the view, the fringes while shown) to the clipboard as a PNG. A
// copy the browser refuses is told on the page, in German; the browser's own words go to the
// console.

export const CopyRefused = "Das Bild der Szene ließ sich nicht in die Zwischenablage kopieren: der Browser hat es nicht erlaubt.";

export async function copyScene(view, notice) {
    try {
        const png = await view.toPngBlob();
        await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
    } catch (error) {
        notice.show(CopyRefused);
        console.warn(`Keilfeld: the scene could not be copied (${error.message})`);
    }
}
