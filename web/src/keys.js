// The keys: F1 "Info", Escape "Zur Simulation", I "Intensität am Schirm", H "Helle
// Darstellung", E "Einzelelektronen", V "Vorlauf", F11 full screen, Ctrl+C the scene's picture
// (the plot's where the plot has the focus); Tab stays on the info panel while it is shown.
// M "Messwert übernehmen", R the "Messreihe" panel, L "Lineal", Ctrl+Shift+C the series' table.

export function listenToKeys(core, info, { toggleFullScreen, copyScene, measuring }) {
    const inTextField = (event) => event.target instanceof HTMLInputElement && event.target.type === "text";
    const plain = (event) => !event.ctrlKey && !event.metaKey && !event.altKey && !inTextField(event) && !info.shown;
    addEventListener("keydown", (event) => {
        if (event.key === "F1") {
            event.preventDefault();
            info.show();
        } else if (event.key === "Escape") {
            if (info.shown) {
                event.preventDefault();
                info.hide();
            }
        } else if (event.key === "Tab" && info.shown) {
            if (info.keepFocus())
                event.preventDefault();
        } else if (["i", "h", "e"].includes(event.key.toLowerCase()) && !event.ctrlKey && !event.metaKey &&
                   !event.altKey && !inTextField(event) && !info.shown) {
            event.preventDefault();
            const key = event.key.toLowerCase();
            if (key === "i")
                core.setFringes(!core.fringesShown);
            else if (key === "e")
                core.setElectrons(!core.electronsShown);
            else
                core.setLightView(!core.lightView);
        } else if (event.key.toLowerCase() === "v" && !event.ctrlKey && !event.metaKey && !event.altKey &&
                   !inTextField(event) && !info.shown) {
            event.preventDefault();
            core.runAheadToScreen();
        } else if (["m", "r", "l"].includes(event.key.toLowerCase()) && plain(event)) {
            event.preventDefault();
            const key = event.key.toLowerCase();
            if (key === "m")
                measuring.takeReading();
            else if (key === "r")
                measuring.toggleSeries();
            else
                measuring.toggleRuler();
        } else if ((event.ctrlKey || event.metaKey) && event.shiftKey && event.key.toLowerCase() === "c" &&
                   !event.altKey && !inTextField(event)) {
            event.preventDefault();
            measuring.copyTable();
        } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "c" && measuring.plotFocused()) {
            event.preventDefault();
            measuring.copyPlot();
        } else if (event.key === "F11") {
            event.preventDefault();
            toggleFullScreen();
        } else if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "c" &&
                   !String(getSelection()) && !inTextField(event)) {
            event.preventDefault();
            copyScene();
        }
    });
}
