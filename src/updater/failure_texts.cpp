#include "updater/failure_texts.h"

#include <curl/curl.h>

#include <cerrno>

namespace qinglan::updater {

std::string systemErrorText(int error) {
  switch (error) {
    case ENOSPC: return "磁盘空间不足";
    case EDQUOT: return "超出了磁盘配额";
    case EACCES:
    case EPERM: return "没有权限";
    case EROFS: return "文件系统是只读的";
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一项不是文件夹";
    case ETXTBSY: return "文件正被使用";
    case EIO: return "读写磁盘出错";
    case EMFILE:
    case ENFILE: return "打开的文件过多";
    case ENOMEM: return "内存不足";
    default: return "系统错误 " + std::to_string(error);
  }
}

std::string transferErrorText(int curlCode) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_RESOLVE_HOST: return "找不到大区的地址";
    case CURLE_COULDNT_CONNECT: return "无法连接大区";
    case CURLE_OPERATION_TIMEDOUT: return "大区长时间没有回应";
    case CURLE_PARTIAL_FILE: return "连接在传输中断开，文件没有收全";
    case CURLE_GOT_NOTHING: return "大区没有回答";
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return "网络收发出错";
    case CURLE_UNSUPPORTED_PROTOCOL: return "下载地址的协议不受支持";
    case CURLE_URL_MALFORMAT: return "下载地址无效";
    case CURLE_TOO_MANY_REDIRECTS: return "下载地址转向次数过多";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return "安全连接失败";
    case CURLE_OUT_OF_MEMORY: return "内存不足";
    case CURLE_WRITE_ERROR: return "无法写入下载的文件";
    default: return "网络错误（代码 " + std::to_string(curlCode) + "）";
  }
}

}  // namespace qinglan::updater
