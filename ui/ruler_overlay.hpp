#pragma once
// The measuring tape ("Lineal") over the scene panel: drawn over the scene, not into its
// picture, at the window's zoom; its ends and body dragged by a pointer (a touch reaches it
// as Qt's synthesised mouse events), moved by the arrow keys while it has the focus, and read
// to a screen reader. The tape's state is the form's TRuler; this widget only shows it and
// passes input on.

#include "scene/ruler.hpp"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace keilfeld {

// Reads on the black scene and on the light view alike.
inline const QColor RulerColor{255, 160, 0};

class TRulerOverlay : public QWidget {
public:
    // Covers parent (the scene panel) whole; wavelength: the fringes' wavelength now, if any.
    TRulerOverlay(QWidget* parent, TRuler& ruler, std::function<std::optional<double>()> wavelength);

    // Shown or hidden as the ruler is, drawn and described again (its reading may have changed).
    void Sync();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Widget pixels to the scene's layout pixels.
    TScenePoint ToLayout(QPointF p) const;

    TRuler& ruler_;
    std::function<std::optional<double>()> wavelength_;
    bool dragging_ = false;
    TScenePoint dragFrom_;
};

}  // namespace keilfeld
