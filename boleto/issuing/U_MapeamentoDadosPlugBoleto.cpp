/*
 * Builds the lookup lists that tie dataset columns to the JSON keys and value types of the boleto
 * service. Constant tables hold the rows, Monta turns each table into a list on the heap, and five
 * global pointers publish the lists. The boleto and print lists are found by column name, while
 * the three lists for the service's own records are found by JSON key. The initialization function
 * must run before the lists are used, and the finalization function ends their life.
 */
#include "boleto/issuing/U_MapeamentoDadosPlugBoleto.h"

#include <initializer_list>
#include <iterator>

namespace vorna {

// These five pointers own their lists. They are null before the initialization and again after the
// finalization, so a pointer copied elsewhere dangles once the lists are freed.
TListaMapeamento* MapeamentoBoleto = nullptr;
TListaMapeamento* MapeamentoImpressao = nullptr;
TListaMapeamento* MapeamentoCedente = nullptr;
TListaMapeamento* MapeamentoConta = nullptr;
TListaMapeamento* MapeamentoConvenio = nullptr;

// Takes over the entry and appends it without looking for an equal name. Insertion order is kept
// and duplicates stay, which the boleto table relies on: its 26 rows without a column are all
// listed under the empty name.
void TListaMapeamento::AddObject(std::string s, std::unique_ptr<TDeDadosParaJSON> entrada) {
    itens_.emplace_back(std::move(s), std::move(entrada));
}

namespace {

// One row of a constant table. The pointers refer to string literals, which live as long as the
// program, and AddObject receives the name as a std::string of its own.
struct TCampo {
    const char* coluna;   // "" when the key takes the value of a missing column
    const char* chave;
    TJSONTipoCampo tipo;
};

// The boleto, in the order its keys go out. "titulocodprotesto" is the service's spelling.
constexpr TCampo kBoleto[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
    {"hibrido", "hibrido", tpBoolean},
};
// Adding or removing a row stops the build until this count is changed too, so the set of keys
// cannot change unnoticed.
static_assert(std::size(kBoleto) == 59);

// Listed by column like the boleto, but its single value is typed as an integer.
constexpr TCampo kImpressao[] = {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger}};

// The service's own records: the key names the entry, which carries only a type.
constexpr TCampo kCedente[] = {
    {"", "CedenteRazaoSocial", tpString},        {"", "CedenteNomeFantasia", tpString},
    {"", "CedenteCPFCNPJ", tpString},            {"", "CedenteEnderecoLogradouro", tpString},
    {"", "CedenteEnderecoNumero", tpString},     {"", "CedenteEnderecoComplemento", tpString},
    {"", "CedenteEnderecoBairro", tpString},     {"", "CedenteEnderecoCEP", tpString},
    {"", "CedenteEnderecoCidadeIBGE", tpString}, {"", "CedenteTelefone", tpString},
    {"", "CedenteEmail", tpString},
};
// Bank, agency and account numbers are typed as strings, which can keep leading zeros; just the
// two flags are booleans.
constexpr TCampo kConta[] = {
    {"", "ContaCodigoBanco", tpString},        {"", "ContaAgencia", tpString},
    {"", "ContaAgenciaDV", tpString},          {"", "ContaNumero", tpString},
    {"", "ContaNumeroDV", tpString},           {"", "ContaTipo", tpString},
    {"", "ContaCodigoBeneficiario", tpString}, {"", "ContaCodigoEmpresa", tpString},
    {"", "ContaValidacaoAtiva", tpBoolean},    {"", "ContaImpressaoAtualizada", tpBoolean},
};
constexpr TCampo kConvenio[] = {
    {"", "ConvenioNumero", tpString},          {"", "ConvenioDescricao", tpString},
    {"", "ConvenioCarteira", tpString},        {"", "ConvenioEspecie", tpString},
    {"", "ConvenioPadraoCNAB", tpString},      {"", "ConvenioReiniciarDiariamente", tpBoolean},
    {"", "ConvenioNumeroRemessa", tpString},   {"", "ConvenioUtilizaVan", tpBoolean},
    {"", "Conta", tpString},                   {"", "ConvenioDensidaDeRemessa", tpInteger},
    {"", "ConvenioApiId", tpString},           {"", "ConvenioApiKey", tpString},
    {"", "ConvenioApiSecret", tpString},       {"", "ConvenioEstacao", tpString},
    {"", "ConvenioNossoNumeroBanco", tpBoolean},
};

// Tables of columns are listed by column; the service's records by key, with empty entries.
template <size_t N>
TListaMapeamento* Monta(const TCampo (&campos)[N], bool porColuna) {
    // The unique_ptr frees a half-built list if an allocation throws on the way.
    auto lista = std::make_unique<TListaMapeamento>();
    for (const TCampo& c : campos) {
        // With porColuna, the row VALOR is listed as "VALOR" and its entry holds column, key
        // TituloValor and tpMoney. Without it, ContaNumero is listed as "ContaNumero" and its
        // entry holds just tpString. The flag must suit the table: passing true for a record table
        // would list all its rows under the empty name.
        if (porColuna)
            lista->AddObject(c.coluna, std::make_unique<TDeDadosParaJSON>(c.coluna, c.chave, c.tipo));
        else
            lista->AddObject(c.chave, std::make_unique<TDeDadosParaJSON>("", "", c.tipo));
    }
    // Ownership passes to the caller here, and Libera is what later deletes the list.
    return lista.release();
}

// Takes the pointer by reference so that the global itself becomes null. Deleting a null pointer
// does nothing, so a repeated call or one before the initialization has no effect.
void Libera(TListaMapeamento*& lista) {
    delete lista;
    lista = nullptr;
}

}  // namespace

// Call this once, or again only after the finalization, because the pointers are overwritten
// without deleting what they held.
void U_MapeamentoDadosPlugBoletoInitialization() {
    MapeamentoBoleto = Monta(kBoleto, true);
    MapeamentoImpressao = Monta(kImpressao, true);
    MapeamentoCedente = Monta(kCedente, false);
    MapeamentoConta = Monta(kConta, false);
    MapeamentoConvenio = Monta(kConvenio, false);
}

void U_MapeamentoDadosPlugBoletoFinalization() {
    // The loop goes over the addresses of the globals; over their values, Libera would null just a
    // copy. A new list needs its pointer added here as well as in the initialization.
    for (TListaMapeamento** lista : {&MapeamentoBoleto, &MapeamentoImpressao, &MapeamentoCedente, &MapeamentoConta,
                                     &MapeamentoConvenio})
        Libera(*lista);
}

}  // namespace vorna
