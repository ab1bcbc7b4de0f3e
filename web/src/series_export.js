// The series written out for worksheets, only when the user asks: the table to the clipboard
// as tab-separated text (Ctrl+Shift+C), the plot as a PNG (Ctrl+C on the plot), the CSV file
// as a download. What the browser refuses is told in German; its own words go to the console.

export const TableCopyRefused = "Die Tabelle ließ sich nicht in die Zwischenablage kopieren: der Browser hat es nicht erlaubt.";
export const PlotCopyRefused = "Das Diagramm ließ sich nicht in die Zwischenablage kopieren: der Browser hat es nicht erlaubt.";

// tell(text): the panel's status line or the page's notice.
export async function copyTable(core, tell) {
    const text = core.seriesTabText;
    try {
        await navigator.clipboard.writeText(text);
    } catch (error) {
        console.warn(`Keilfeld: the table went to the clipboard the old way (${error.message})`);
        if (!copyByCommand(text)) {
            tell(TableCopyRefused);
            return;
        }
    }
    tell(core.tableCopiedText);
}

// A browser without the asynchronous clipboard (or one that refuses it on a page opened from
// disk) may still copy a selection.
function copyByCommand(text) {
    const area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    Object.assign(area.style, { position: "fixed", left: "-10000px", top: "0", opacity: "0" });
    const focused = document.activeElement;
    document.body.append(area);
    area.select();
    let copied;
    try {
        copied = document.execCommand("copy");
    } catch {
        copied = false;
    }
    area.remove();
    focused?.focus?.();
    return copied;
}

export async function copyPlot(plot, tell) {
    try {
        const png = await plot.toPngBlob();
        await navigator.clipboard.write([new ClipboardItem({ "image/png": png })]);
    } catch (error) {
        tell(PlotCopyRefused);
        console.warn(`Keilfeld: the plot could not be copied (${error.message})`);
    }
}

// "Als CSV speichern": the core's bytes as they are, as a download named as the window names
// the file.
export function saveCsv(core) {
    const blob = new Blob([core.seriesCsvBytes()], { type: "text/csv;charset=utf-8" });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = core.seriesWords.fileName;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    // After the browser has taken the download.
    setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}
