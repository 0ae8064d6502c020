// The two small pictures of the custom splicing window: three LOCUS rows,
// each cut by the pattern on its own line, giving either the segment
// itself or, with exclusion, the sequence without it (the part after the
// segment, then the part before it).
#pragma once

#include <QWidget>

class SplicePicture : public QWidget {
public:
  SplicePicture(bool bExclusion, QWidget *parent = nullptr);
  QSize sizeHint() const override { return {460, 118}; }

protected:
  void paintEvent(QPaintEvent *) override;

private:
  bool bExclusion_;
};
