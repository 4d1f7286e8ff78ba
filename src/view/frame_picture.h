#pragma once

#include <QString>
#include <functional>

class QImage;
class QWidget;
class TMoveToLineToWindow;

// A picture of the room as it is shown, kept by the user: written to a PNG file or copied.

// Asks the user where to save the picture, suggesting a path; an empty answer is a cancel.
// The file dialog by default; tests put their own question in its place, and an empty
// function brings the dialog back.
using PicturePathQuestion = std::function<QString(QWidget *parent, const QString &suggested)>;
void SetPicturePathQuestion(PicturePathQuestion question);
QString AskPicturePath(QWidget *parent, const QString &suggested);

// «комната-N.png» in the folder the last picture went to, at first the user's pictures.
QString SuggestedPicturePath(int roomNumber);

// Writes the picture as PNG, whole or not at all: a file already there is replaced only once
// the new one is written in full. Empty on success, else why it failed, in Russian.
QString WritePicture(const QImage &picture, const QString &path);

// The room's commands «Сохранить картинку…» and «Копировать картинку»: the picture is taken as
// the user asks, before the dialog opens over it; a failed write is told in a message box.
void SavePictureOf(TMoveToLineToWindow &room);
void CopyPictureOf(TMoveToLineToWindow &room);
