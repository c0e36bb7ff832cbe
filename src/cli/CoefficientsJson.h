#pragma once

#include "model/kvt_mirvane_const.h"

#include <QByteArray>

namespace kvt::cli {

// "coefficients" of kvt info --json: per channel "#1" to "#5" the rows of
// its Metrology grid after a read, label to value in row order (hidden rows
// left out). QJsonObject sorts its keys, so this text is written by hand.
QByteArray CoefficientsJson(const TAllInfo &record, int indent);

// Adds `"key": valueJson` as the last member of an indented JSON object text.
QByteArray AppendJsonMember(const QByteArray &objectJson, const QByteArray &key, const QByteArray &valueJson);

} // namespace kvt::cli
