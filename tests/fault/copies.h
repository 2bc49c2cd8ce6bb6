#pragma once
// The several-copies verbs of the fault helper: copies of the program that settle, delete,
// re-open and renew leases, enter and settle accounts, post and delete cash entries through
// the real windows on one folder, and the check of the folder they leave. See
// tools/faulttest.sh.

#include <QStringList>

namespace fault {

// setup FOLDER: three leased properties with their installments and receivables, and the
// deletion passwords.
int setupCopies(const QStringList& args);
// work FOLDER [--seed S] [--ops N] [--pause MS] [--first VERB] [--only VERB]
//             [--die-at dbwrite:K|supersync --die-after M]
int workCopies(const QStringList& args);
// check-copies FOLDER (the work copies' output on standard input)
int checkCopies(const QStringList& args);
// act FOLDER VERB ARGS...: one action of another copy, for the tests.
int actOnce(const QStringList& args);

// The fault shim's kill switch (faulthelper.cpp): arms the kill inside the next commit.
void arm(const QString& dieAt);

} // namespace fault
