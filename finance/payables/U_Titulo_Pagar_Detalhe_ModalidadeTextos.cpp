// The constant lists the modality editor builds when it is created: the GPS payment codes with
// their texts and the kind of identifier each GPS takes (the pick list of the Unibanco tribute
// page), the Citibank branches, and the one-row template of the bar-code field grid.
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace vorna {

namespace {

// Turns two constant tables into SQL text and supplies a third, fixed statement, each of them
// selecting literals from DUAL so that a list needs no table of its own. The two table builders
// walk their array in order and write one SELECT per entry, joined by UNION ALL, with texts
// passing through Aspas on the way. Nothing here runs the SQL or keeps state: each call builds its
// string afresh, and the column aliases in it are the names under which a dataset opened on it
// offers the values.
struct TCodigoGps {
    // Written into the SQL without quotes, so the "Código" column is numeric here, unlike the
    // quoted branch codes of the Citibank list.
    int codigo;
    const char* descricao;
    // Placed between quotes without going through Aspas, so it must never be an apostrophe. It is
    // also the sort key of the finished list.
    char tipo;   // "Tipo documento": 1 DEBCAD, 2 Referência, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 NB, 9 Título
};

// clang-format off
constexpr TCodigoGps kCodigosGps[] = {
    {1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {1104, "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {1120, "Contribuinte Individual - Recolhimento Mensal - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", '7'},
    {1147, "Contribuinte Individual - Recolhimento Trimestral - Com dedução de 45% (Lei 9.876/99) - NIT/PIS/PASEP", '7'},
    {1201, "Contribuinte Individual - Recolhimento Mensal - DEBCAD", '1'},
    {1406, "Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {1457, "Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {1503, "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {1554, "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {1600, "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", '7'},
    {1651, "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", '7'},
    {1708, "Reclamatória Trabalhista - NIT/PIS/PASEP", '7'},
    {2003, "Empresas Optantes pelo Simples - CNPJ", '3'},
    {2011, "Empresas Optantes pelo Simples - Reclamatória Trabalhista - CNPJ", '3'},
    {2020, "Empresas Optantes pelo Simples - Entidades Filantrópicas - CNPJ", '3'},
    {2100, "Empresas em Geral CNPJ", '3'},
    {2119, "Empresas em Geral - Recolhimento Exclusivo para Outras Entidades - CNPJ", '3'},
    {2208, "Empresas em Geral CEI", '6'},
    {2216, "Empresas em Geral - Recolhimento Exclusivo para Outras Entidades - CEI", '6'},
    {2305, "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", '3'},
    {2321, "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", '6'},
    {2402, "Órgãos do Poder Público - CNPJ", '3'},
    {2429, "Órgãos do Poder Público - CEI", '6'},
    {2437, "Órgãos do Poder Público - Aquisição de Produção Rural de Pessoa Física - CNPJ", '3'},
    {2445, "Órgãos do Poder Público - Contratação de Transportador Rodoviário Autônomo - CNPJ", '3'},
    {2500, "Receita Bruta de Espetáculos Desportivos e Contratos de Patrocínio - CNPJ", '3'},
    {2607, "Comercialização da Produção Rural - CNPJ", '3'},
    {2615, "Comercialização da Produção Rural - Recolhimento Exclusivo para o SENAR - CNPJ", '3'},
    {2631, "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CNPJ", '3'},
    {2640, "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - Órgão do Poder Público - CNPJ", '3'},
    {2658, "Contribuição Retida sobre NF/Fatura da Empresa Prestadora de Serviço - CEI", '6'},
    {2682, "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - Órgão do Poder Público - CEI", '6'},
    {2704, "Comercialização da Produção Rural - CEI", '6'},
    {2712, "Comercialização da Produção Rural - Recolhimento Exclusivo para o SENAR - CEI", '6'},
    {2801, "Reclamatória Trabalhista - CEI", '6'},
    {2810, "Reclamatória Trabalhista - Recolhimento Exclusivo para Outras Entidades - CEI", '6'},
    {2909, "Reclamatória Trabalhista - CNPJ", '3'},
    {2917, "Reclamatória Trabalhista - Recolhimento Exclusivo para Outras Entidades - CNPJ", '3'},
    {3000, "ACAL - CNPJ", '3'},
    {3107, "ACAL - CEI", '6'},
    {3204, "ACAL - DEBCAD", '1'},
    {4006, "Pagamento de Débito - DEBCAD", '1'},
    {4103, "Pagamento de Débito - CNPJ", '3'},
    {4200, "Pagamento de Débito - Número do Título de Cobrança", '9'},
    {4308, "Pagamento de Parcelamento - Número do Título de Cobrança", '9'},
    {4316, "Pagamento de Parcelamento - CNPJ", '3'},
    {5037, "Fundo de Participação dos Estados - Órgãos do Poder Público - CNPJ", '3'},
    {5045, "Fundo de Participação dos Municípios - Órgãos do Poder Público - CNPJ", '3'},
    {5053, "Retenção do FPE - Parcelamento - CNPJ", '3'},
    {5061, "Retenção do FPM - Parcelamento - CNPJ", '3'},
    {5088, "Retenção do FPE - Contribuição Corrente - CNPJ", '3'},
    {5096, "Retenção do FPM - Contribuição Corrente - CNPJ", '3'},
    {5100, "Retenção do FPE - Débito - CNPJ", '3'},
    {5118, "Retenção do FPM - Débito - CNPJ", '3'},
    {5126, "Retenção do FPE - Outras Entidades - CNPJ", '3'},
    {5134, "Retenção do FPM - Outras Entidades - CNPJ", '3'},
    {6009, "Programa de Recuperação Fiscal - REFIS - Referência", '2'},
    {6106, "Programa de Recuperação Fiscal - REFIS - Parcelamento - Referência", '2'},
    {6203, "Parcelamento Especial - PAES - Referência", '2'},
    {6300, "Parcelamento Excepcional - PAEX - Referência", '2'},
    {6408, "Depósito Recursal - CNPJ", '3'},
    {6432, "Depósito Recursal - CEI", '6'},
    {6440, "Depósito Recursal - DEBCAD", '1'},
    {6459, "Depósito Recursal - NB", '8'},
    {6467, "Depósito Recursal - NIT/PIS/PASEP", '7'},
    {8001, "Parcelamento da Lei 11.941/2009 - Referência", '2'},
    {8109, "Parcelamento da Lei 11.941/2009 - Débitos Previdenciários - Referência", '2'},
    {8133, "Parcelamento da Lei 11.941/2009 - Demais Débitos - Referência", '2'},
    {8141, "Parcelamento da Lei 11.941/2009 - Saldo Remanescente - Referência", '2'},
    {8150, "Parcelamento Simplificado - Referência", '2'},
    {8168, "Parcelamento Simplificado - Débitos em Dívida Ativa - Referência", '2'},
    {8176, "Parcelamento Convencional - Referência", '2'},
    {8206, "Parcelamento Convencional - Débitos em Dívida Ativa - Referência", '2'},
    {8257, "Parcelamento de Órgãos do Poder Público - Referência", '2'},
    {9008, "Devolução de Benefício Pago Indevidamente - NB", '8'},
    {9016, "Devolução de Benefício Pago Indevidamente - Parcelamento - NB", '8'},
};
// clang-format on

struct TFilialCitiBank {
    // Kept as text because the leading zeros belong to the code: as a number, "001" would come out
    // as 1.
    const char* codigo;
    const char* filial;
};

// A branch added here becomes one more SELECT in MontaSqlFilialCitiBank, with no other change
// needed.
constexpr TFilialCitiBank kFiliaisCitiBank[] = {
    {"001", "SÃO PAULO"}, {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},     {"006", "RECIFE"},
    {"007", "SALVADOR"},  {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"}, {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
};

// Makes an SQL string literal: the text goes between apostrophes and each apostrophe inside it is
// doubled, so that D'OESTE becomes 'D''OESTE' and does not end the literal early.
std::string Aspas(const std::string& texto) {
    std::string out = "'";
    // Both arms are built as std::string because the conditional needs one common type. An
    // ordinary character is appended as a string of length one.
    for (char c : texto) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// Each entry becomes one SELECT with the same three columns in the same order and of the same
// types, which UNION ALL requires of its branches.
std::string MontaSqlTipoDocUnb() {
    std::string sql;
    for (const TCodigoGps& c : kCodigosGps) {
        // The string is empty only before the first entry, so that one opens the statement with
        // the program tag and the later ones are joined to what is already there.
        sql += sql.empty() ? "SELECT /*PRG #6018 */ " : "\r\nUNION ALL\r\nSELECT ";
        // The entry 2100 gives 2100 "Código", 'Empresas em Geral CNPJ' "Descrição", '3' "Tipo
        // documento" FROM DUAL.
        sql += std::to_string(c.codigo) + " \"Código\", " + Aspas(c.descricao) + " \"Descrição\", '" + c.tipo +
               "' \"Tipo documento\" FROM DUAL";
    }
    // The one ORDER BY closes the whole union and must repeat the alias exactly, accent, case and
    // quotes included. It groups the codes by identifier type, from '1' to '9', and sets no order
    // among codes of the same type.
    return sql + "\r\nORDER BY \"Tipo documento\"";
}

// Works like MontaSqlTipoDocUnb but gives two columns, both text.
std::string MontaSqlFilialCitiBank() {
    std::string sql;
    for (const TFilialCitiBank& f : kFiliaisCitiBank) {
        sql += sql.empty() ? "SELECT /*PRG #6018 */ " : "\r\nUNION ALL\r\nSELECT ";
        // Campinas gives '004' "Código", 'CAMPINAS' "Filial" FROM DUAL.
        sql += Aspas(f.codigo) + " \"Código\", " + Aspas(f.filial) + " \"Filial\" FROM DUAL";
    }
    // No ORDER BY is added, so the SQL itself does not fix the order of the branches.
    return sql;
}

// Gives exactly one row with three text columns, whose values are the marker texts themselves.
std::string MontaSqlBoleto() {
    // The markers look like SQL comments but stand inside apostrophes, so the database returns
    // them as text, while the program tag outside the quotes is a real comment. Whatever replaces
    // a marker in this string lands inside a literal, so its apostrophes would have to be doubled.
    return "SELECT /*PRG #6018 */ '/*DESCRICAO_CAMPO*/' DESCRICAO_CAMPO, '/*VALOR_CAMPO*/' VALOR_CAMPO, "
           "'/*NOME_CAMPO*/' NOME_CAMPO FROM DUAL";
}

}  // namespace vorna
