<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CErrorProcessing</name>
    <message>
        <source>Incorrect directory &quot;%1&quot;!</source>
        <translation>目录&quot;%1&quot;不正确！</translation>
    </message>
    <message>
        <source>Unknown error to open &quot;%1&quot;!</source>
        <translation>打开&quot;%1&quot;时发生未知错误！</translation>
    </message>
    <message>
        <source>&quot;%1.mf2&quot; donot exist!</source>
        <translation>&quot;%1.mf2&quot;不存在！</translation>
    </message>
    <message>
        <source>&quot;%1.mf2&quot; is unreadable!</source>
        <translation>&quot;%1.mf2&quot;无法读取！</translation>
    </message>
    <message>
        <source>&quot;%1.mf2&quot; is unwritable, make sure learning materials in hard disk!</source>
        <translation>&quot;%1.mf2&quot;无法写入，请确认学习材料位于硬盘上！</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1.mf2&quot;!</source>
        <translation>无法打开&quot;%1.mf2&quot;！</translation>
    </message>
    <message>
        <source>Loading &quot;%1.mf2&quot; error!</source>
        <translation>加载&quot;%1.mf2&quot;出错！</translation>
    </message>
    <message>
        <source>&quot;%1.mf2&quot; format error!</source>
        <translation>&quot;%1.mf2&quot;格式错误！</translation>
    </message>
    <message>
        <source>Cannot parse this version of .mtf file.
Please update this software</source>
        <translation>无法解析此版本的 .mtf 文件。
请更新本软件</translation>
    </message>
    <message>
        <source>Open &quot;%1.mf2&quot; for writing error!</source>
        <translation>以写入方式打开&quot;%1.mf2&quot;出错！</translation>
    </message>
    <message>
        <source>Writing &quot;%1.mf2&quot; error!</source>
        <translation>写入&quot;%1.mf2&quot;出错！</translation>
    </message>
    <message>
        <source>History file of &quot;%1&quot; donot exist!</source>
        <translation>&quot;%1&quot;的历史记录文件不存在！</translation>
    </message>
    <message>
        <source>hist file &quot;%1&quot; is unreadable!</source>
        <translation>历史记录文件&quot;%1&quot;无法读取！</translation>
    </message>
    <message>
        <source>hist file &quot;%1&quot; is unwritable, make sure learning materials in hard disk!</source>
        <translation>历史记录文件&quot;%1&quot;无法写入，请确认学习材料位于硬盘上！</translation>
    </message>
    <message>
        <source>Cannot open the history file of &quot;%1&quot;!</source>
        <translation>无法打开&quot;%1&quot;的历史记录文件！</translation>
    </message>
    <message>
        <source>Loading the history file of &quot;%1&quot; error!</source>
        <translation>加载&quot;%1&quot;的历史记录文件出错！</translation>
    </message>
    <message>
        <source>Format of the history file &quot;%1&quot; error!</source>
        <translation>历史记录文件&quot;%1&quot;格式错误！</translation>
    </message>
    <message>
        <source>This version cannot parse this version of the history file.Please update this software</source>
        <translation>本版本无法解析此版本的历史记录文件。请更新本软件</translation>
    </message>
    <message>
        <source>Open the history file of &quot;%1&quot; for writing error!</source>
        <translation>以写入方式打开&quot;%1&quot;的历史记录文件出错！</translation>
    </message>
    <message>
        <source>Writing the history file of &quot;%1&quot; error!</source>
        <translation>写入&quot;%1&quot;的历史记录文件出错！</translation>
    </message>
    <message>
        <source>&quot;%1.mtf&quot; donot exist!</source>
        <translation>&quot;%1.mtf&quot;不存在！</translation>
    </message>
    <message>
        <source>&quot;%1.mtf&quot; is unreadable!</source>
        <translation>&quot;%1.mtf&quot;无法读取！</translation>
    </message>
    <message>
        <source>&quot;%1.mtf&quot; is unwritable, make sure learning materials in hard disk!</source>
        <translation>&quot;%1.mtf&quot;无法写入，请确认学习材料位于硬盘上！</translation>
    </message>
    <message>
        <source>Cannot open &quot;%1.mtf&quot;!</source>
        <translation>无法打开&quot;%1.mtf&quot;！</translation>
    </message>
    <message>
        <source>Loading &quot;%1.mtf&quot; error!</source>
        <translation>加载&quot;%1.mtf&quot;出错！</translation>
    </message>
    <message>
        <source>&quot;%1.mtf&quot; format error!</source>
        <translation>&quot;%1.mtf&quot;格式错误！</translation>
    </message>
    <message>
        <source>This version cannot parse higher version of .mtf file.
Please update this software</source>
        <translation>本版本无法解析更高版本的 .mtf 文件。
请更新本软件</translation>
    </message>
    <message>
        <source>Open &quot;%1.mtf&quot; for writing error!</source>
        <translation>以写入方式打开&quot;%1.mtf&quot;出错！</translation>
    </message>
    <message>
        <source>Writing &quot;%1.mtf&quot; error!</source>
        <translation>写入&quot;%1.mtf&quot;出错！</translation>
    </message>
    <message>
        <source>This version cannot parse higher version of the history file.Please update this software</source>
        <translation>本版本无法解析更高版本的历史记录文件。请更新本软件</translation>
    </message>
    <message>
        <source>Unknown error!</source>
        <translation>未知错误！</translation>
    </message>
    <message>
        <source>Have no input file!</source>
        <translation>没有输入文件！</translation>
    </message>
    <message>
        <source>Parsing subtitle file error!</source>
        <translation>解析字幕文件出错！</translation>
    </message>
</context>
<context>
    <name>QtAppBase</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Quick Help</source>
        <translation>快速帮助</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Do you really want to exit VantreloPro?</source>
        <translation>确实要退出 VantreloPro 吗？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The help page &quot;%1&quot; was not found.</source>
        <translation>找不到帮助页面&quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Hotkey: </source>
        <translation>快捷键： </translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Resume learning.  </source>
        <translation>继续学习。  </translation>
    </message>
    <message>
        <source>Pause learning.  </source>
        <translation>暂停学习。  </translation>
    </message>
</context>
<context>
    <name>QtAppDll</name>
    <message>
        <source>Cannot load dll &quot;%1&quot;!
</source>
        <translation>无法加载动态库&quot;%1&quot;！
</translation>
    </message>
    <message>
        <source>Incorrect version of dll &quot;%1&quot;!
</source>
        <translation>动态库&quot;%1&quot;的版本不正确！
</translation>
    </message>
    <message>
        <source>Canot get interface &quot;%1&quot;!
</source>
        <translation>无法获取接口&quot;%1&quot;！
</translation>
    </message>
</context>
</TS>
