/*
 * Carries a database failure as an exception: the technical text goes to std::runtime_error, while
 * the kind and the file names stay apart for reason() to build a Portuguese sentence for the user.
 * That sentence depends only on the kind and on how many files are known, never on the technical
 * text.
 */
#include "platform/db/Database.h"

namespace platform::db {

DbError::DbError(Kind k, const QString& what, const QString& file)
    : std::runtime_error(what.toStdString()), kind_(k)
{
    // An empty name is not stored, so reason() sees no file at all rather than a blank one.
    if (!file.isEmpty()) files_ << file;
}

DbError::DbError(Kind k, const QString& what, const QStringList& files)
    : std::runtime_error(what.toStdString()), kind_(k), files_(files) {}

QString DbError::reason() const
{
    if (files_.size() > 1) {
        // Several files in one transaction: the engine does not say which one failed.
        const QString all = files_.join(", ");
        switch (kind_) {
        case Locked: return QStringLiteral("Um dos arquivos %1 está em uso por outra cópia do programa.").arg(all);
        case Damaged: return QStringLiteral("Um dos arquivos %1 está danificado.").arg(all);
        case ReadOnly: return QStringLiteral("Um dos arquivos %1 é somente para leitura.").arg(all);
        case Full: return QStringLiteral("Não há espaço em disco para gravar os arquivos %1.").arg(all);
        // Missing, Password, Unavailable and Failed all get this general wording when several
        // files are involved.
        default: return QStringLiteral("Erro ao ler ou gravar um dos arquivos %1.").arg(all);
        }
    }
    // With no file known the placeholder still reads well: Damaged gives "O arquivo de dados está
    // danificado."
    const QString f = files_.isEmpty() ? QStringLiteral("de dados") : files_.first();
    switch (kind_) {
    case Locked: return QStringLiteral("O arquivo %1 está em uso por outra cópia do programa.").arg(f);
    case Damaged: return QStringLiteral("O arquivo %1 está danificado.").arg(f);
    case ReadOnly: return QStringLiteral("O arquivo %1 é somente para leitura.").arg(f);
    case Missing: return QStringLiteral("O arquivo %1 não foi encontrado.").arg(f);
    case Full: return QStringLiteral("Não há espaço em disco para gravar o arquivo %1.").arg(f);
    case Password: return QStringLiteral("A senha do arquivo %1 não confere.").arg(f);
    case Unavailable: return QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(f);
    // Leaves the switch for the general sentence below, which also catches a value outside the
    // enum.
    case Failed: break;
    }
    return QStringLiteral("Erro ao ler ou gravar o arquivo %1.").arg(f);
}

} // namespace platform::db
