#pragma once
// The files the production tools write live in the per-user data folder, never
// in the read-only program folder: the first use copies the shipped file of the
// same relative path when there is one.
#include <QString>

namespace production {

// UserDataDir() + relativePath, its folder made; seeded from
// ProgramDir() + relativePath when the user's copy does not exist yet.
QString SeededUserFile(const QString& relativePath);

}  // namespace production
