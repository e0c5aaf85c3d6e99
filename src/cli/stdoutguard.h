// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CLI_STDOUTGUARD_H
#define TKV_CLI_STDOUTGUARD_H

// Standard output is what a script reads of tkv-calc: an output that could
// not be written (a full disk, /dev/full, a closed descriptor, a pipe whose
// reader left) must end the run with status 1, never pass as success.

// Called first thing: a closed standard descriptor (0, 1, 2) is held open
// on a device so that no file opened later lands on it and receives the
// report; writing to a closed standard output still fails.
void GuardStandardStreams();

// False once a write to standard output failed (the first failure's reason
// is kept for StdoutFinish). No flush, so cheap enough to call after every
// file or sweep step: a run whose output is lost stops early.
bool StdoutOk();

// The end of a run: flushes and closes standard output and, when a write
// failed, says so on standard error ("tkv-calc: Standardausgabe: ...") and
// returns at least 1; otherwise status.
int StdoutFinish(int status);

#endif
