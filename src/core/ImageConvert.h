#pragma once
// Image files chosen by the user turned into what the printer downloads need:
// a scaled 24-bit BMP from a PNG, a scaled one-bit BMP from a BMP, JPEG, PNG or
// GIF file, a PCX file from an image, and a width check. Problems are told to
// the Prompts the caller hands, as error notices. A file is decoded only
// once the size its header claims fits the limits, as decoded and as scaled
// ("_E_ITL" when too high, "_E_ITW" when too wide).
#include <QImage>
#include <QString>

#include "core/ImageLimits.h"

namespace core {

// Temporary files of the conversions, in the private temporary folder.
QString ChangedBmpFile();  // "CBT.bmp"
QString ChangedPngFile();  // "CBT.png"
QString PcxTempFile();     // "TEST.PCX"

// Only an existing file whose extension is exactly ".png".
bool LoadPngScaled(Prompts& prompts, const QString& srcFile, const QString& dstFile, float scale,
                   const ImageLimits& limits = {});
// Extensions ".bmp", ".jpg", ".jpeg", ".png" and ".gif" (first frame), exact case.
bool ConvertImageToMonoBmp(Prompts& prompts, const QString& srcFile, const QString& dstFile, float scale,
                           const ImageLimits& limits = {});
// The screen-file conversion to PNG: ".png" is copied, ".jpg", ".bmp" and
// ".gif" (first frame) are converted; the extension test is exact. A missing
// source tells "_Err_FileNotExist", a picture beyond the limits its size error,
// any other refusal or failure "_E_IC".
bool ConvertImageToPng(Prompts& prompts, const QString& srcFile, const QString& dstFile,
                       const ImageLimits& limits = {});

}  // namespace core
