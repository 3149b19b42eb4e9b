// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of widgets that wraps onto further rows where the width is short, so that a narrow window
// cuts none of them: as narrow as its widest item, rows as tall as their tallest. Its minimum height is
// that of the rows it takes at its present width, so the layouts around it make room for them.
#include <QLayout>
#include <QList>

namespace varek {

class FlowLayout final : public QLayout {
 public:
  FlowLayout() = default;
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override { items_.append(item); }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int Arrange(const QRect& rect, bool place) const;  // the height the items take in `rect`

  QList<QLayoutItem*> items_;
  int height_ = 0;  // of the rows at the width last given; 0 before the first
};

}  // namespace varek
