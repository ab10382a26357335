// The shared steps of the return processors on the host's return screen.
#include "banking/returns/U_ProcessarRetorno.h"

#include <algorithm>
#include <array>
#include <memory>

#include "host/api/HostRetorno.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"

namespace vorna {

namespace {

const char* const kLinhaRetorno = "   and (retorno <> 'O' or retorno is null) ";

}  // namespace

std::string ConsultaItem(const std::string& primeiraLinha) {
    return primeiraLinha + "\r\n where sequencial_item_pagamento = :sequencial \r\n" + kLinhaRetorno;
}

std::string ConsultaTransferencia(const std::string& primeiraLinha) {
    return primeiraLinha + "\r\n where id_item_pagamento_transf = :sequencial \r\n" + kLinhaRetorno;
}

// The parser's bound, count < lines - 2, asks only as far ahead as it needs: the count grows by at
// most one a line, so a few lines past the one being read.
static bool Segue(TArquivoRetorno& arquivo, const TLeitorRetorno& leitor) {
    const int contados = leitor.Contados();
    const int faltam = contados < 0 ? 1 : std::max(1, contados + 3 - arquivo.Lidas());
    return arquivo.Restam(faltam);
}

TFimLeitura LeRetorno(TArquivoRetorno& arquivo, TLeitorRetorno& leitor, TEstadoTela& tela,
                      const std::function<void(TRegistroRetorno&)>& registro) {
    TFimLeitura fim;
    leitor.Inicio(tela);
    if (leitor.TemCabecalho()) {
        TLinha cabecalho{{}, 1};
        arquivo.Proxima(cabecalho);
        if (!leitor.Cabecalho(cabecalho, tela)) {
            fim.aceito = false;
            return fim;
        }
    }
    TRegistroRetorno r;
    TLinha linha;
    while (Segue(arquivo, leitor) && arquivo.Proxima(linha))
        if (leitor.Registro(linha, tela, r)) registro(r);
    // A bound that stops before the file's last line expects the trailer there; a file cut short
    // has a record in its place, which would otherwise be lost without a word.
    if (leitor.Contados() >= 0 && arquivo.Proxima(linha) && !Apara(linha.bytes).empty() && !leitor.Trailer(linha)) {
        fim.semTrailer = linha.numero;
        if (leitor.Registro(linha, tela, r)) registro(r);
    }
    leitor.Fim(tela);
    return fim;
}

namespace {

// The lookups of one call, each query made once and bound per record.
class TBuscas {
public:
    explicit TBuscas(const TConsultasRetorno& c) : consultas_(c) {}

    struct Achado {
        Variant titulo, modalidade;
    };

    // Found means the query returned a row; any error there counts as not found.
    bool Busca(const TRegistroRetorno& r, Achado& a) {
        try {
            TQuery* q = nullptr;
            switch (r.busca) {
                case TBusca::Nenhuma: return false;
                case TBusca::Item: q = Query(item_, consultas_.item); break;
                case TBusca::Transferencia: q = Query(transferencia_, consultas_.transferencia); break;
                case TBusca::Rastreamento: q = Query(rastreamento_, consultas_.rastreamento); break;
            }
            if (!q) return false;
            q->Close();
            if (r.busca == TBusca::Rastreamento) q->ParamByName("codigo_rastreamento").SetAsString(r.rastreamento);
            else q->ParamByName("sequencial").SetAsLargeInt(r.chave);
            q->Open();
            if (q->IsEmpty()) return false;
            TField* t = q->FindField("SEQUENCIAL_TITULO_PAGAR");
            TField* m = q->FindField("ID_TITULO_PAGAR_MODALIDADE");
            a.titulo = t ? t->AsVariant() : Variant::Null();
            a.modalidade = m ? m->AsVariant() : Variant::Null();
            q->Close();
            return true;
        } catch (const Exception&) {
            return false;
        }
    }

private:
    static TQuery* Query(std::unique_ptr<TQuery>& q, const std::string& sql) {
        if (sql.empty()) return nullptr;
        if (!q) {
            q = std::make_unique<TQuery>();
            q->SetDatabaseName("Data_Base");
            q->SQL.SetText(sql);
        }
        return q.get();
    }
    const TConsultasRetorno& consultas_;
    std::unique_ptr<TQuery> item_, transferencia_, rastreamento_;
};

// The file's look-ups read the database in one transaction, begun before the first record and
// ended after the last: one snapshot of the items, and the locks taken once a file instead of
// once a record. Nothing is written in it (the rows go to the screen's cache). A transaction the
// host has open is used as it stands; without a connected database the look-ups fail as before.
class TLeituraDoArquivo {
public:
    TLeituraDoArquivo() : db_(FindDatabase("Data_Base")) {
        propria_ = db_ && db_->Connected() && !db_->InTransaction();
        if (propria_) db_->StartTransaction();
    }
    ~TLeituraDoArquivo() {
        if (!propria_ || !db_->InTransaction()) return;
        try {
            db_->Rollback();
        } catch (...) {
            // nothing was written: a failed end leaves nothing behind
        }
    }
    void Fim() {
        if (propria_ && db_->InTransaction()) db_->Commit();
        propria_ = false;
    }

private:
    TDatabase* db_;
    bool propria_ = false;
};

int64_t ComoInteiro(const Variant& v) {
    if (v.IsNull() || v.IsEmpty()) return 0;
    return v.AsInt64();
}

// The host's item of a payment modality, or "0".
std::string ItemDaModalidade(TF_Processar_Retorno& f, int64_t modalidade) {
    TQuery& q = *f.Q_LocalizaPagamento;
    q.Close();
    q.ParamByName("id_titulo_pagar_modalidade").SetAsLargeInt(modalidade);
    q.Open();
    std::string item = q.IsEmpty() ? "0" : q.Fields()[0]->AsString();
    return item.empty() ? "0" : item;
}

// A text is decoded here, for the rows that are posted only.
void Atribui(TField* f, const TValor& v, std::string& texto) {
    switch (v.tipo) {
        case TTipoValor::Intocado: break;
        case TTipoValor::Nulo: f->Clear(); break;
        case TTipoValor::Texto:
            texto.clear();
            if (v.utf8) texto.assign(v.texto);
            else AcrescentaTexto(texto, v.texto);
            f->SetAsString(texto);
            break;
        case TTipoValor::Inteiro: f->SetAsLargeInt(v.n); break;
        case TTipoValor::Centavos: f->SetAsFloat(static_cast<double>(v.n) / 100.0); break;
        case TTipoValor::Data: f->SetAsDateTime(v.data); break;
    }
}

// Fills what the lookup's answer decides.
void Completa(TF_Processar_Retorno& f, TRegistroRetorno& r, const TBuscas::Achado& a) {
    const int64_t modalidade = ComoInteiro(a.modalidade);
    if (r.preenche.numeroTituloDoItem) r.TextoUtf8(cNUMERO_TITULO, (a.titulo.IsNull() || a.titulo.IsEmpty()) ? "" : std::to_string(ComoInteiro(a.titulo)));
    if (r.preenche.numeroTituloDaTransferencia) r.TextoUtf8(cNUMERO_TITULO, std::to_string(r.chave));
    if (r.preenche.modalidadeDoItem) r.Inteiro(cID_TITULO_PAGAR_MODALIDADE, modalidade);
    if (r.preenche.tipoXSemModalidade && modalidade == 0) r.Texto(cTIPO, "X");
    if (r.preenche.numeroPagamentoDaModalidade) r.TextoUtf8(cNUMERO_PAGAMENTO, ItemDaModalidade(f, modalidade));
}

}  // namespace

void ProcessaRetorno(TF_Processar_Retorno** formulario, TLeitorRetorno& leitor, const TConsultasRetorno& consultas) {
    if (!formulario || !*formulario) throw Exception("A tela de retorno não foi informada.");
    TF_Processar_Retorno& f = **formulario;
    TQuery& q = *f.Q_Retorno;
    q.Close();
    q.Open();
    if (!q.IsEmpty()) q.Delete();
    // The grid follows the rows once they are all in, not row by row.
    struct TControlesDesligados {
        TQuery& q;
        explicit TControlesDesligados(TQuery& d) : q(d) { q.DisableControls(); }
        ~TControlesDesligados() { q.EnableControls(); }
    } controles(q);

    TArquivoRetorno arquivo = TArquivoRetorno::Le(f.Edit2->Text());
    TEstadoTela tela{f.ConfirmacaoAgendamento, f.Label8->Caption(), f.b_processa->Enabled()};
    auto aplica = [&] {
        f.ConfirmacaoAgendamento = tela.confirmacaoAgendamento;
        if (f.Label8->Caption() != tela.label8) f.Label8->SetCaption(tela.label8);
    };
    std::array<TField*, kTotalColunas> campos{};
    for (int c = 0; c < kTotalColunas; ++c) campos[c] = q.FieldByName(NomeColuna(static_cast<TColuna>(c)));

    TBuscas buscas(consultas);
    std::vector<TCampoInvalido> avisos;
    std::string texto;
    TLeituraDoArquivo leitura;
    const TFimLeitura fim = LeRetorno(arquivo, leitor, tela, [&](TRegistroRetorno& r) {
        aplica();
        TBuscas::Achado achado;
        if (!buscas.Busca(r, achado)) return;
        Completa(f, r, achado);
        q.Append();
        if (r.erro) {
            q.Cancel();
            throw EConvertError(MensagemConversao(*r.erro));
        }
        for (int c = 0; c < kTotalColunas; ++c) Atribui(campos[c], r.col[c], texto);
        q.Post();
        if (r.tamanhoEsperado > 0 && r.tamanho < r.tamanhoEsperado) {
            TCampoInvalido curto;
            curto.linha = r.linha;
            curto.tamanho = r.tamanho;
            curto.esperado = r.tamanhoEsperado;
            avisos.push_back(curto);
        }
        avisos.insert(avisos.end(), r.avisos.begin(), r.avisos.end());
    });
    leitura.Fim();
    aplica();
    if (!fim.aceito) {
        MessageDlg("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, {mbOK});
        Abort();
    }
    q.First();
    f.b_processa->SetEnabled(tela.processa);
    if (!avisos.empty() || fim.semTrailer) MessageDlg(AvisoFimDaLeitura(avisos, fim.semTrailer), mtWarning, {mbOK});
}

}  // namespace vorna
