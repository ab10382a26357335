// The host database's stored packages as the stand-in host defines them: procedures and functions
// registered on a connection, with their session state (company, user rights, pending accounting
// inconsistencies) kept in the session's own temporary tables, as package state lives per session.
#pragma once
#include <memory>
#include <string>

namespace vorna {

class TDbConnection;

namespace host {

struct TDevolucaoState;
struct TExpedicaoState;
struct TTabelaPrecoState;

// What the stand-in packages of a connection keep in memory (it outlives a rollback).
struct THostPackages {
    std::shared_ptr<TExpedicaoState> expedicao;   // host/ExpedicaoRoutines.h
    std::shared_ptr<TTabelaPrecoState> tabelaPreco;   // host/PedidoRoutines.h
    std::shared_ptr<TDevolucaoState> devolucao;   // host/DevolucaoRoutines.h
};

// VORNA.PKG_VORNA (GET_EMPRESA, SET_EMPRESA, GET_NO_INSERT, GET_NO_UPDATE, GET_NO_DELETE),
// VORNA.SET_NLS_PARAMETERS, VORNA.PKG_ERRO.MENSAGEM_ERRO and VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL
// (GRAVA_INCONSISTENCIA, ZERA_INCONSISTENCIA), the boleto routines of host/BoletoRoutines.h and the
// shipped-box routines of host/ExpedicaoRoutines.h, the price-table package of host/PedidoRoutines.h
// and the returns package of host/DevolucaoRoutines.h.
THostPackages RegisterHostRoutines(TDbConnection& c);

// The user's rights on the current screen: true denies (get_NO_INSERT ... give 1).
void SetUserRights(TDbConnection& c, bool noInsert, bool noUpdate, bool noDelete);

// An inconsistency the host's booking found, pending until GRAVA_INCONSISTENCIA records it.
struct Inconsistencia {
    int codigoEmpresa = 0;
    double data = 0;   // TDateTime
    std::string chave, especie, documento, descricaoErro;
};
void AddInconsistencia(TDbConnection& c, const Inconsistencia& i);

}  // namespace host
}  // namespace vorna
