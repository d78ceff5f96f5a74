#pragma once
// Reads a terminal's output speed in baud, also a rate outside the classic table.
int TerminalSpeed(int fd);
// The same for its input speed.
int TerminalInputSpeed(int fd);
