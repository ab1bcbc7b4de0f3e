// The run's fault, told in a modal box as the desktop's message box does.

export function showError(box, textElement, message) {
    textElement.textContent = message;
    if (!box.open)
        box.showModal();
}
