#pragma once
// Reads a terminal's output speed in baud, also a rate outside the classic table.
int TerminalSpeed(int fd);
