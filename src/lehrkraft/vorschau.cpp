// SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lehrkraft/vorschau.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace lehrkraft {

namespace {
constexpr double a4Width = 210;
constexpr double a4Height = 297;
constexpr int gap = 14;       // between pages and round them, in pixels
constexpr int widest = 1200;  // a page is never drawn wider, however large the view
} // namespace

// The pages on a grey ground; its height is that of all the pages.
class SeitenVorschau::Seiten : public QWidget {
  public:
    explicit Seiten(SeitenVorschau& vorschau) : QWidget(&vorschau), vorschau_(vorschau) {}

    int seitenBreite = 300;
    int spalten = 1;
    int seitenHoehe() const { return int(seitenBreite * a4Height / a4Width + 0.5); }
    QRect seite(int index) const {
        const int links = (width() - spalten * (seitenBreite + gap) + gap) / 2;
        return {links + (index % spalten) * (seitenBreite + gap),
                gap + (index / spalten) * (seitenHoehe() + gap), seitenBreite, seitenHoehe()};
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Dark));
        vorschau_.gemalt_.clear();
        const int pitch = seitenHoehe() + gap;
        const int count = vorschau_.plan_.count();
        const int first = std::max(0, (event->rect().top() - gap) / pitch * spalten);
        const int last =
            std::min(count - 1, ((event->rect().bottom() - gap) / pitch + 1) * spalten - 1);
        // A millimetre on this screen: fonts given in points come out at the page's scale.
        const double dotsPerMm = logicalDpiX() / 25.4;
        const double scale = seitenBreite / (a4Width * dotsPerMm);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int p = first; p <= last; ++p) {
            const QRect r = seite(p);
            if (!r.intersects(event->rect())) continue;
            painter.fillRect(r, Qt::white);
            painter.save();
            painter.setClipRect(r);
            painter.translate(r.topLeft());
            painter.scale(scale, scale);
            vorschau_.plan_.paint(p, painter, dotsPerMm);
            painter.restore();
            vorschau_.gemalt_.push_back(p);
        }
    }

  private:
    SeitenVorschau& vorschau_;
};

SeitenVorschau::SeitenVorschau(QWidget* parent) : QScrollArea(parent), seiten_(new Seiten(*this)) {
    setWidget(seiten_);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(40);
    setAccessibleName(QStringLiteral("Vorschau der Seiten"));
}

void SeitenVorschau::zeige(const rechnolo::sheet::PagePlan& plan) {
    plan_ = plan;
    setAccessibleDescription(plan_.count() == 1 ? QStringLiteral("1 Seite")
                                                : QStringLiteral("%1 Seiten").arg(plan_.count()));
    einpassen();
    seiten_->update();
}

void SeitenVorschau::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    einpassen();
}

// A whole page fits the height of the view; as many pages stand side by side as fit its width.
void SeitenVorschau::einpassen() {
    const int breite = std::max(120, viewport()->width());
    const int hoehe = std::max(160, viewport()->height());
    const int ganzeSeite = int((hoehe - 2 * gap) * a4Width / a4Height);
    seiten_->seitenBreite = std::max(100, std::min({widest, breite - 2 * gap, ganzeSeite}));
    seiten_->spalten = std::max(
        1, std::min((breite - gap) / (seiten_->seitenBreite + gap), std::max(1, plan_.count())));
    const int reihen = (plan_.count() + seiten_->spalten - 1) / seiten_->spalten;
    seiten_->resize(breite, gap + reihen * (seiten_->seitenHoehe() + gap));
    verticalScrollBar()->setPageStep(seiten_->seitenHoehe() + gap);
}

} // namespace lehrkraft
