#pragma once
// The system's own texts that many windows show. A window whose text differs keeps its own.

#include <QString>

namespace platform::texts {

inline const QString notDone = QStringLiteral("Operação não realizada.");
inline const QString done = QStringLiteral("Operação realizada.");
inline const QString doneWithSuccess = QStringLiteral("Operação realizada com sucesso.");
inline const QString confirmed = QStringLiteral("Operação confirmada com sucesso.");
inline const QString notFound = QStringLiteral("Registro não encontrado.");
inline const QString alreadyStored = QStringLiteral("Registro já cadastrado.");
inline const QString deleted = QStringLiteral("Registro excluído com sucesso.");
inline const QString confirmDelete = QStringLiteral("Confirma exclusão?");
inline const QString searchBeforeDeleting = QStringLiteral("Faça a busca do cadastro para depois excluir.");
inline const QString checkPrinter = QStringLiteral("Operação não realizada. Verifique a impressora.");
inline const QString accessDenied = QStringLiteral(" Acesso não autorizado.");   // a locked register's save
inline const QString wrongPassword = QStringLiteral("Acesso não autorizado.");
inline const QString inserted = QStringLiteral("Inclusão realizada com sucesso.");
inline const QString changed = QStringLiteral("Alteração realizada com sucesso.");
inline const QString erased = QStringLiteral("Exclusão realizada com sucesso.");
inline const QString selectToChange = QStringLiteral("Selecione o registro que deseja alterar.");
inline const QString selectToDelete = QStringLiteral("Selecione o registro que deseja apagar.");
inline const QString printerReady = QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL.");
// The option lists' editors.
inline const QString chooseListFirst = QStringLiteral("Selecione o tipo de configuração, antes de incluir.");
inline const QString typeNewOptionFirst = QStringLiteral("Digite a nova opção, antes de incluir.");
inline const QString typeOptionToDelete = QStringLiteral("Digite a opção, antes de apagar.");
// A box's text refused by its check.
inline const QString invalidDate = QStringLiteral("Data inválida. Digite a data como dd/mm/aaaa.");
inline const QString endBeforeStart = QStringLiteral("A data final não pode ser anterior à data inicial.");
inline const QString incompleteTaxNumber =
    QStringLiteral("Número incompleto. Digite todos os algarismos, ou apague o número.");
inline const QString wrongCheckDigits = QStringLiteral("Número inválido: os dígitos verificadores não conferem.");

// A message naming a box by its caption: "VALOR: ..." (a trailing colon is not doubled; no
// name gives the bare message).
inline QString naming(const QString& fieldName, const QString& message)
{
    QString name = fieldName.trimmed();
    while (name.endsWith(':')) name.chop(1);
    name = name.trimmed();
    return name.isEmpty() ? message : name + ": " + message;
}

} // namespace platform::texts
