<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CAudioDllWrapper</name>
    <message>
        <source>Unknown error!</source>
        <translation>未知错误！</translation>
    </message>
    <message>
        <source>Cannot find the audio file:
  &quot;%1&quot;!</source>
        <translation>找不到音频文件：
  &quot;%1&quot;！</translation>
    </message>
    <message>
        <source>Alloc momery error!</source>
        <translation>内存分配错误！</translation>
    </message>
    <message>
        <source>Audio file haven&apos;t opened!</source>
        <translation>音频文件尚未打开！</translation>
    </message>
    <message>
        <source>Cannot play!</source>
        <translation>无法播放！</translation>
    </message>
    <message>
        <source>Cannot support this type of audio file:
  &quot;%1&quot;!</source>
        <translation>不支持此类型的音频文件：
  &quot;%1&quot;！</translation>
    </message>
    <message>
        <source>No wave device exit, please install a sound card &amp; its driver!</source>
        <translation>没有音频设备，请安装声卡及其驱动程序！</translation>
    </message>
    <message>
        <source>Cannot open the default wave out device!</source>
        <translation>无法打开默认的音频输出设备！</translation>
    </message>
</context>
<context>
    <name>CExptMp3SnglMtrlV2</name>
    <message>
        <source>Cannot write the mp3 file:
  %1
%2</source>
        <translation>无法写入 MP3 文件：
  %1
%2</translation>
    </message>
    <message>
        <source>The sound library is not loaded.</source>
        <translation>声音库未加载。</translation>
    </message>
    <message>
        <source>The sound library cannot read sound files.</source>
        <translation>声音库无法读取声音文件。</translation>
    </message>
    <message>
        <source>Cannot open the sound of the material:
  %1</source>
        <translation>无法打开材料的声音：
  %1</translation>
    </message>
    <message>
        <source>The sound of the material cannot be exported: %1 Hz, %2 channels, %3 bits.</source>
        <translation>无法导出该材料的声音：%1 Hz，%2 声道，%3 位。</translation>
    </message>
    <message>
        <source>The MP3 encoder refused the sound (%1 Hz; code %2).</source>
        <translation>MP3 编码器不接受该声音（%1 Hz；代码 %2）。</translation>
    </message>
    <message>
        <source>The MP3 encoder failed (code %1).</source>
        <translation>MP3 编码器出错（代码 %1）。</translation>
    </message>
    <message>
        <source>Cannot write the tag of the mp3 file:
  %1</source>
        <translation>无法写入 MP3 文件的标签：
  %1</translation>
    </message>
</context>
<context>
    <name>CHotkeyTable</name>
    <message>
        <source>Space</source>
        <translation>空格</translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation>左方向键</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>上方向键</translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation>右方向键</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>下方向键</translation>
    </message>
</context>
<context>
    <name>CLameEncLib</name>
    <message>
        <source>Error loading lame_enc.DLL</source>
        <translation>加载 lame_enc.DLL 出错</translation>
    </message>
    <message>
        <source>Unable to get LAME interfaces</source>
        <translation>无法获取 LAME 接口</translation>
    </message>
</context>
<context>
    <name>DrawMtrl</name>
    <message>
        <source>Paragraph No.%1</source>
        <translation>第 %1 段</translation>
    </message>
</context>
<context>
    <name>FIntroTips</name>
    <message>
        <source>Welcome to Vantrelo</source>
        <translation>欢迎使用 Vantrelo</translation>
    </message>
    <message>
        <source>Thanks for trying Vantrelo, a brand new and unique tool to improve your foreign language skills using movies, especially for &lt;b&gt;listening and speaking skills&lt;/b&gt;. &lt;br&gt;&lt;br&gt;Before starting, you may spend some time to get acquaint with Vantrelo. Considering Vantrelo can improve your study efficiency greatly, it is worthy.&lt;br&gt;&lt;br&gt;Based on its two key features (assigning difficulty level and creating MP3 file), This software can maximize the efficiency of your learning process. &lt;br&gt;Vantrelo is not just one software, it is a brand new and unique method. &lt;br&gt;&lt;br&gt;&lt;b&gt;Wanna never show this window when start up? Please read each page of this wizard. At the end of this wizard, you will get the option. &lt;/b&gt;</source>
        <translation>感谢试用 Vantrelo！这是一款借助电影提高外语水平的全新而独特的工具，尤其能提高您的&lt;b&gt;听力和口语能力&lt;/b&gt;。&lt;br&gt;&lt;br&gt;开始之前，建议您花一点时间熟悉 Vantrelo。Vantrelo 能大大提高您的学习效率，这些时间花得很值。&lt;br&gt;&lt;br&gt;凭借两大核心功能（标注难度等级和生成 MP3 文件），本软件能让您的学习效率达到最高。&lt;br&gt;Vantrelo 不只是一个软件，更是一种全新而独特的学习方法。&lt;br&gt;&lt;br&gt;&lt;b&gt;不想在启动时再看到此窗口？请阅读本向导的每一页，在向导的最后您就可以进行设置。&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Create Learning Material</source>
        <translation>创建学习材料</translation>
    </message>
    <message>
        <source>To start the studying, you need create the learning materials at first. &lt;br&gt;But, do not feel frustrated, Vantrelo provides four wizards that make material creating a piece of cake and full of fun. &lt;br&gt;&lt;br&gt;Vantrelo supports following media types: &lt;UL&gt;&lt;LI&gt;DVD-Video&lt;LI&gt;Multimedia files with subtitles. File formats supported include: audio file (mp3, wma, ogg, mp2, ra), video file (avi, mpg, mkv, asf, rm), subtitle file (srt, ssa, ass, idx/sub)&lt;/UL&gt;Thinking about you may study one movie for dozens of hours, your time spent on material making is very rewarding.&lt;br&gt;</source>
        <translation>开始学习之前，您需要先创建学习材料。&lt;br&gt;不过不必担心，Vantrelo 提供了四个向导，让制作材料变得轻松又有趣。&lt;br&gt;&lt;br&gt;Vantrelo 支持以下媒体类型：&lt;UL&gt;&lt;LI&gt;DVD 视频&lt;LI&gt;带字幕的多媒体文件。支持的文件格式包括：音频文件（mp3、wma、ogg、mp2、ra）、视频文件（avi、mpg、mkv、asf、rm）、字幕文件（srt、ssa、ass、idx/sub）&lt;/UL&gt;一部电影您可能要学上几十个小时，所以花在制作材料上的时间非常值得。&lt;br&gt;</translation>
    </message>
    <message>
        <source>Difficuty Level</source>
        <translation>难度等级</translation>
    </message>
    <message>
        <source>To improve your listening skill, you may use portable mp3 player to listen materials you collected. For each material, you may listen several times. The more you listen, the more sentences you can understand. But, using the mp3 player you can not skip those you already comprehend. &lt;b&gt;A lot of time will be wasted on sentences you already picked up. &lt;/b&gt;&lt;br&gt;&lt;br&gt;Vantrelo can solve this problem for you. &lt;br&gt;Using Vantrelo you can assign each sentence a difficulty level, through which you can choose to study sentences with specific difficulty level. &lt;b&gt;Time will be saved, learning efficiency will be increased. &lt;/b&gt;</source>
        <translation>为了提高听力，您可以用随身 MP3 播放器收听收集来的材料。每份材料可以反复听多遍，听得越多，能听懂的句子就越多。但用 MP3 播放器无法跳过已经听懂的句子，&lt;b&gt;大量时间会浪费在已经掌握的句子上。&lt;/b&gt;&lt;br&gt;&lt;br&gt;Vantrelo 可以为您解决这个问题。&lt;br&gt;使用 Vantrelo，您可以为每个句子标注难度等级，并据此只学习指定难度的句子。&lt;b&gt;既节省时间，又提高学习效率。&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Create Mp3 File</source>
        <translation>生成 MP3 文件</translation>
    </message>
    <message>
        <source>If you are busy, only have small piece of time to study language. &lt;br&gt;Vantrelo can help you. &lt;br&gt;&lt;br&gt;Vantrelo can create Mp3 file. Copy them into your portable Mp3 player and listen to them whilst you&apos;re lying on the beach, going for a run, trying to get to sleep at night, on the bus, in the car or waiting in line in the supermarket... &lt;br&gt;Considering of the difficulty level, Vantrelo provides you a brand new and unique method to improve your language learning efficiency. </source>
        <translation>如果您很忙，只有零碎的时间学习语言，&lt;br&gt;Vantrelo 可以帮助您。&lt;br&gt;&lt;br&gt;Vantrelo 可以生成 MP3 文件。把它们复制到随身 MP3 播放器里，躺在沙滩上、跑步时、夜里入睡前、坐公交车时、开车时或在超市排队时都可以听……&lt;br&gt;结合难度等级，Vantrelo 为您提供了一种提高语言学习效率的全新而独特的方法。 </translation>
    </message>
    <message>
        <source>Using Hotkey</source>
        <translation>使用快捷键</translation>
    </message>
    <message>
        <source>To increase efficiency, we highly recommend you to use hotkeys. Remember them, and use them during study process. &lt;br&gt;&lt;br&gt;Hotkeys in Vantrelo are well selected. To remember them, you should take consideration of the keyboard layout. They are very easy to remember. &lt;br&gt;You can get the hotkey of one button by putting mouse on the button for a while, the tooltips shown will tell you its hotkey.</source>
        <translation>为了提高效率，我们强烈建议您使用快捷键。记住它们，并在学习过程中使用。&lt;br&gt;&lt;br&gt;Vantrelo 的快捷键经过精心挑选，对照键盘布局来记，非常容易记住。&lt;br&gt;将鼠标在按钮上停留片刻，弹出的提示就会告诉您该按钮的快捷键。</translation>
    </message>
    <message>
        <source>How to Use </source>
        <translation>如何使用 </translation>
    </message>
    <message>
        <source>Never show this window when start up.</source>
        <translation>启动时不再显示此窗口。</translation>
    </message>
</context>
<context>
    <name>NmLrnMode::TLrnModeBase</name>
    <message>
        <source>Target</source>
        <translation>目标语</translation>
    </message>
    <message>
        <source>Show the target language</source>
        <translation>显示目标语言</translation>
    </message>
    <message>
        <source>Native</source>
        <translation>母语</translation>
    </message>
    <message>
        <source>Show the native language</source>
        <translation>显示母语</translation>
    </message>
</context>
<context>
    <name>NmLrnMode::TLrnModeDilgBase</name>
    <message>
        <source>Diff+</source>
        <translation>难度+</translation>
    </message>
    <message>
        <source>Increase the difficult level  </source>
        <translation>提高难度等级  </translation>
    </message>
    <message>
        <source>Diff-</source>
        <translation>难度-</translation>
    </message>
    <message>
        <source>Decrease the difficult level  </source>
        <translation>降低难度等级  </translation>
    </message>
    <message>
        <source>ExportMp3</source>
        <translation>导出MP3</translation>
    </message>
    <message>
        <source>Export to Mp3 file</source>
        <translation>导出为 MP3 文件</translation>
    </message>
</context>
<context>
    <name>NmPlayMtrl::FPlayBttnBase</name>
    <message>
        <source>Seek to the very beginning.  </source>
        <translation>跳到最开头。  </translation>
    </message>
    <message>
        <source>Seek to the begin of this paragraph.  </source>
        <translation>跳到本段开头。  </translation>
    </message>
    <message>
        <source>Start learning.  </source>
        <translation>开始学习。  </translation>
    </message>
    <message>
        <source>Pause learning.  </source>
        <translation>暂停学习。  </translation>
    </message>
    <message>
        <source>Stop learning.  </source>
        <translation>停止学习。  </translation>
    </message>
    <message>
        <source>Seek to the end of this paragraph.  </source>
        <translation>跳到本段末尾。  </translation>
    </message>
    <message>
        <source>Seek to the end.  </source>
        <translation>跳到末尾。  </translation>
    </message>
    <message>
        <source>Seek backward paragraph.  </source>
        <translation>跳到上一段。  </translation>
    </message>
    <message>
        <source>Seek to the previous dialogue.  </source>
        <translation>跳到上一句对白。  </translation>
    </message>
    <message>
        <source>Seek backward 5S.  </source>
        <translation>后退 5 秒。  </translation>
    </message>
    <message>
        <source>Seek to the next dialogue.  </source>
        <translation>跳到下一句对白。  </translation>
    </message>
    <message>
        <source>Seek forward 5S.  </source>
        <translation>前进 5 秒。  </translation>
    </message>
    <message>
        <source>Seek forward paragraph.  </source>
        <translation>跳到下一段。  </translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manu</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Resume learning.  </source>
        <translation>继续学习。  </translation>
    </message>
</context>
<context>
    <name>NmPlayMtrl::FPlayMtrlBase</name>
    <message>
        <source>Paragraph Mode</source>
        <translation>段落模式</translation>
    </message>
    <message>
        <source>When one paragraph is played</source>
        <translation>一段播放完后</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>重播</translation>
    </message>
    <message>
        <source>Next Prgp</source>
        <translation>下一段</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Set paragraph repeat times</source>
        <translation>设置段落重复次数</translation>
    </message>
    <message>
        <source>This paragraph is finished.</source>
        <translation>本段已播放完毕。</translation>
    </message>
    <message>
        <source>Do you want to?</source>
        <translation>接下来要做什么？</translation>
    </message>
    <message>
        <source>Next Paragraph</source>
        <translation>下一段</translation>
    </message>
    <message>
        <source>Reach the end. Play from the beginning?</source>
        <translation>已到末尾。从头开始播放吗？</translation>
    </message>
</context>
<context>
    <name>NmPlayMtrl::FPlayMtrlDilgBase</name>
    <message>
        <source>No dialogue exist for the chosen learning scope.
Please change the learning scope (compare note, compare number)</source>
        <translation>所选学习范围内没有对白。
请更改学习范围（比较关系、比较数值）</translation>
    </message>
    <message>
        <source>No dialogue exists for the chosen learning scope.
Please change the learning scope (compare note, compare number)</source>
        <translation>所选学习范围内没有对白。
请更改学习范围（比较关系、比较数值）</translation>
    </message>
    <message>
        <source>Select Range</source>
        <translation>选择范围</translation>
    </message>
    <message>
        <source>Select learning range according to difficult level</source>
        <translation>按难度等级选择学习范围</translation>
    </message>
    <message>
        <source>Set repeat times</source>
        <translation>设置重复次数</translation>
    </message>
    <message>
        <source>Set the interval between sentences</source>
        <translation>设置句间间隔</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>RepeatTimes</source>
        <translation>重复次数</translation>
    </message>
</context>
<context>
    <name>NmPlaySound::TPlaySoundDilg</name>
    <message>
        <source>The audio file plays only up to %1 s, before this dialogue ends at %2 s: the rest of it cannot be played (the file is shorter, or damaged there).</source>
        <translation>音频文件只能播放到 %1 秒，而这句对白在 %2 秒才结束：其余部分无法播放（文件较短，或该处已损坏）。</translation>
    </message>
</context>
<context>
    <name>NmPlaySound::TPlaySoundImitateV2</name>
    <message>
        <source>Stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>正在播放</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>正在准备</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>正在录音</translation>
    </message>
    <message>
        <source>Play Recording</source>
        <translation>正在播放录音</translation>
    </message>
    <message>
        <source>No recording mixer was found. Install &quot;%1&quot; to set the recording device and its level.</source>
        <translation>未找到录音混音器。请安装&quot;%1&quot;以设置录音设备及其音量。</translation>
    </message>
    <message>
        <source>Play Raw</source>
        <translation>播放原声</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录音</translation>
    </message>
    <message>
        <source>Play Rec</source>
        <translation>播放录音</translation>
    </message>
    <message>
        <source>Rec Setting</source>
        <translation>录音设置</translation>
    </message>
    <message>
        <source>Raw Wave</source>
        <translation>原声波形</translation>
    </message>
    <message>
        <source>Rec Wave</source>
        <translation>录音波形</translation>
    </message>
    <message>
        <source>The sound of this dialogue cannot be read from the audio file.</source>
        <translation>无法从音频文件中读取这句对白的声音。</translation>
    </message>
    <message>
        <source>Playing the first %1 ms: the rest of this dialogue&apos;s sound cannot be read from the audio file.</source>
        <translation>只播放前 %1 毫秒：这句对白其余部分的声音无法从音频文件中读取。</translation>
    </message>
    <message>
        <source>The recorder cannot start: check that a microphone is connected and that recording is allowed.</source>
        <translation>录音无法开始：请检查麦克风是否已连接，以及是否允许录音。</translation>
    </message>
    <message>
        <source>Nothing was recorded: check the microphone and the recording device (Rec Setting).</source>
        <translation>没有录到声音：请检查麦克风和录音设备（录音设置）。</translation>
    </message>
</context>
<context>
    <name>NmSoundExportMp3::TExportMp3SingleMtrl</name>
    <message>
        <source>Select Range</source>
        <translation>选择范围</translation>
    </message>
    <message>
        <source>Select learning range according to difficult level</source>
        <translation>按难度等级选择学习范围</translation>
    </message>
    <message>
        <source>Set repeat times</source>
        <translation>设置重复次数</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Set the interval between sentences</source>
        <translation>设置句间间隔</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>RepeatTimes</source>
        <translation>重复次数</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>mp3 file is saved in: </source>
        <translation>MP3 文件保存在： </translation>
    </message>
    <message>
        <source>The name of mp3 file is: </source>
        <translation>MP3 文件名： </translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No dialogue</source>
        <translation>没有对白</translation>
    </message>
    <message>
        <source>Canot create mp3 file:
  %1</source>
        <translation>无法创建 MP3 文件：
  %1</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Finished. Close this windows?</source>
        <translation>已完成。关闭此窗口吗？</translation>
    </message>
    <message>
        <source>Stop Exporting</source>
        <translation>停止导出</translation>
    </message>
    <message>
        <source>Stop Exporting. Delete unfinished mp3 file?</source>
        <translation>停止导出。删除未完成的 MP3 文件吗？</translation>
    </message>
    <message>
        <source>First stop converting</source>
        <translation>请先停止转换</translation>
    </message>
</context>
<context>
    <name>Sub2Mtrl</name>
    <message>
        <source>Error happens when importing txtsub. Maybe programming bug, please contact software provider!</source>
        <translation>导入文本字幕时出错。可能是程序缺陷，请与软件提供方联系！</translation>
    </message>
    <message>
        <source>Unknown error when importing txtsub. we sorry about this!</source>
        <translation>导入文本字幕时发生未知错误，非常抱歉！</translation>
    </message>
    <message>
        <source>Internal error! lack of memory!
</source>
        <translation>内部错误！内存不足！
</translation>
    </message>
    <message>
        <source>Error happens when importing vobsub. Maybe programming bug, please contact software provider!</source>
        <translation>导入 VobSub 字幕时出错。可能是程序缺陷，请与软件提供方联系！</translation>
    </message>
    <message>
        <source>Unknown error when importing vobsub. we sorry about this!</source>
        <translation>导入 VobSub 字幕时发生未知错误，非常抱歉！</translation>
    </message>
    <message>
        <source>Internal error!lack of memory!
</source>
        <translation>内部错误！内存不足！
</translation>
    </message>
</context>
<context>
    <name>TAbout</name>
    <message>
        <source>About </source>
        <translation>关于 </translation>
    </message>
    <message>
        <source>  Version:4.0</source>
        <translation>  版本：4.0</translation>
    </message>
</context>
<context>
    <name>TChangeMtrlNamePage</name>
    <message>
        <source>Change the material name.</source>
        <translation>修改材料名称。</translation>
    </message>
    <message>
        <source>Target language subtitle file</source>
        <translation>目标语言字幕文件</translation>
    </message>
    <message>
        <source>Native language subtitle file</source>
        <translation>母语字幕文件</translation>
    </message>
    <message>
        <source>No subtitle files exist.</source>
        <translation>没有字幕文件。</translation>
    </message>
    <message>
        <source>Meterial name</source>
        <translation>材料名称</translation>
    </message>
    <message>
        <source>Audio or video file</source>
        <translation>音频或视频文件</translation>
    </message>
    <message>
        <source>Subtitle file</source>
        <translation>字幕文件</translation>
    </message>
    <message>
        <source>The material name must be a file name, without a folder.</source>
        <translation>材料名称必须是文件名，不能包含文件夹。</translation>
    </message>
</context>
<context>
    <name>TConclusionPage</name>
    <message>
        <source>Conclusion</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>  Congratuations!
    Converting process finished successfully.

  Click %1 to exit.</source>
        <translation>  恭喜！
    转换已成功完成。

  单击 %1 退出。</translation>
    </message>
</context>
<context>
    <name>TConvertPage</name>
    <message>
        <source>Best</source>
        <translation>最好</translation>
    </message>
    <message>
        <source>Very Good</source>
        <translation>很好</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>好</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>差</translation>
    </message>
    <message>
        <source>Very Bad</source>
        <translation>很差</translation>
    </message>
    <message>
        <source>Worst</source>
        <translation>最差</translation>
    </message>
    <message>
        <source>Cannot create audio converter
</source>
        <translation>无法创建音频转换器
</translation>
    </message>
    <message>
        <source>Create subtitle converter error</source>
        <translation>创建字幕转换器出错</translation>
    </message>
    <message>
        <source>Converting finished, but with error!</source>
        <translation>转换已结束，但有错误！</translation>
    </message>
    <message>
        <source>Converting audio now</source>
        <translation>正在转换音频</translation>
    </message>
    <message>
        <source>Converting subtitles now</source>
        <translation>正在转换字幕</translation>
    </message>
    <message>
        <source>Converting finished successful. </source>
        <translation>转换成功完成。 </translation>
    </message>
    <message>
        <source>Warning: The time of source file may have some problem. 
   But donot worry: the converting is still going on correctly 
</source>
        <translation>警告：源文件的时间可能有问题。 
   不过不必担心：转换仍在正确进行 
</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Audio quality</source>
        <translation>音频质量</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>start converting</source>
        <translation>开始转换</translation>
    </message>
    <message>
        <source>This material exist</source>
        <translation>此材料已存在</translation>
    </message>
    <message>
        <source>This material exist. Overwrite?</source>
        <translation>此材料已存在。要覆盖吗？</translation>
    </message>
    <message>
        <source>Stop Converting</source>
        <translation>停止转换</translation>
    </message>
    <message>
        <source>Stop Convertin. Delete unfinished files?</source>
        <translation>停止转换。删除未完成的文件吗？</translation>
    </message>
    <message>
        <source>There is one material pending to be created.
  It will be saved in &quot;%1&quot;, and be added to the library.

</source>
        <translation>有 1 个材料等待创建。
  它将保存在&quot;%1&quot;中，并加入材料库。

</translation>
    </message>
    <message>
        <source>There is one materials pending to be created.
  It will be saved in &quot;%2&quot;.</source>
        <translation>有 1 个材料等待创建。
  它将保存在&quot;%2&quot;中。</translation>
    </message>
    <message>
        <source>There are %1 materials in total pending to be created.
  They will be saved in &quot;%2&quot;, and be added to the library.

</source>
        <translation>共有 %1 个材料等待创建。
  它们将保存在&quot;%2&quot;中，并加入材料库。

</translation>
    </message>
    <message>
        <source>There are %1 materials in total pending to be created.
  They will be saved in &quot;%2&quot;.</source>
        <translation>共有 %1 个材料等待创建。
  它们将保存在&quot;%2&quot;中。</translation>
    </message>
    <message>
        <source>%1 finished, %2 in total</source>
        <translation>已完成 %1 个，共 %2 个</translation>
    </message>
    <message>
        <source>There are %1 materials in total pending to be updated.
  They will be saved in &quot;%2&quot;, and be added to the library.

</source>
        <translation>共有 %1 个材料等待更新。
  它们将保存在&quot;%2&quot;中，并加入材料库。

</translation>
    </message>
    <message>
        <source>Cannot replace the material &quot;%1&quot;.</source>
        <translation>无法替换材料&quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Cannot copy the audio file &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>无法将音频文件&quot;%1&quot;复制到&quot;%2&quot;。</translation>
    </message>
</context>
<context>
    <name>TDVDConclusionPage</name>
    <message>
        <source>Delete temp files</source>
        <translation>删除临时文件</translation>
    </message>
    <message>
        <source>  You can keep the temporary files by uncheck &quot;%1&quot;. Afterward, you can recreate the material with the VobSub wizard using those temporary files, if you are not satisfied with the newly created material.</source>
        <translation>  取消勾选&quot;%1&quot;即可保留临时文件。之后如果您对新创建的材料不满意，可以在 VobSub 向导中用这些临时文件重新创建材料。</translation>
    </message>
    <message>
        <source>  Click &quot;Delete temp files&quot; button to delete temporary files during DVD ripping.</source>
        <translation>  单击&quot;删除临时文件&quot;按钮，删除 DVD 抓取过程中产生的临时文件。</translation>
    </message>
</context>
<context>
    <name>TDVDInputPage</name>
    <message>
        <source>Search DVD disc</source>
        <translation>搜索 DVD 光盘</translation>
    </message>
    <message>
        <source>Vts Path</source>
        <translation>VTS 路径</translation>
    </message>
    <message>
        <source>Disc Name</source>
        <translation>光盘名称</translation>
    </message>
    <message>
        <source>SearchDVD</source>
        <translation>搜索DVD</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>DVD folder...</source>
        <translation>DVD 文件夹...</translation>
    </message>
    <message>
        <source>DVD image (ISO)...</source>
        <translation>DVD 映像 (ISO)...</translation>
    </message>
    <message>
        <source>Find the DVD folder</source>
        <translation>查找 DVD 文件夹</translation>
    </message>
    <message>
        <source>Find the DVD image</source>
        <translation>查找 DVD 映像</translation>
    </message>
    <message>
        <source>DVD images (*.iso)</source>
        <translation>DVD 映像 (*.iso)</translation>
    </message>
    <message>
        <source>The following DVD disc found. </source>
        <translation>找到以下 DVD 光盘。 </translation>
    </message>
    <message>
        <source>Select DVD PGC angle used to create material</source>
        <translation>选择用于创建材料的 DVD PGC 视角</translation>
    </message>
    <message>
        <source>List all angle</source>
        <translation>列出所有视角</translation>
    </message>
    <message>
        <source>Select angle</source>
        <translation>选择视角</translation>
    </message>
    <message>
        <source>VTS %1</source>
        <translation>VTS %1</translation>
    </message>
    <message>
        <source>PGC %1</source>
        <translation>PGC %1</translation>
    </message>
    <message>
        <source>Angle %1</source>
        <translation>视角 %1</translation>
    </message>
    <message>
        <source>Selected length: %1:%2:%3  %4MByte</source>
        <translation>所选长度：%1:%2:%3  %4MB</translation>
    </message>
    <message>
        <source>Audio streams</source>
        <translation>音频流</translation>
    </message>
    <message>
        <source>Subtitle streams</source>
        <translation>字幕流</translation>
    </message>
    <message>
        <source>No audio track exist!</source>
        <translation>没有音轨！</translation>
    </message>
    <message>
        <source>No subtitle stream exist!</source>
        <translation>没有字幕流！</translation>
    </message>
</context>
<context>
    <name>TDVDRipper</name>
    <message>
        <source>Unknown error.</source>
        <translation>未知错误。</translation>
    </message>
    <message>
        <source>Programming bug.</source>
        <translation>程序缺陷。</translation>
    </message>
    <message>
        <source>No disc found
 Put DVD disc into drive, click SearchDVD button again.</source>
        <translation>未找到光盘
 请将 DVD 光盘放入光驱，然后再次单击搜索DVD按钮。</translation>
    </message>
    <message>
        <source>Cannot unlock disc with aspi.</source>
        <translation>无法通过 ASPI 解锁光盘。</translation>
    </message>
    <message>
        <source>Some files are still locked. Try to unlock with a player.</source>
        <translation>部分文件仍被锁定。请尝试用播放器解锁。</translation>
    </message>
    <message>
        <source>Cannot find any file.</source>
        <translation>找不到任何文件。</translation>
    </message>
    <message>
        <source>Cannot open some file. Maybe those files are still locked. Try to unlock with a player.</source>
        <translation>无法打开部分文件，这些文件可能仍被锁定。请尝试用播放器解锁。</translation>
    </message>
    <message>
        <source>Cannot read some file. Maybe those files are still locked. Try to unlock with a player.</source>
        <translation>无法读取部分文件，这些文件可能仍被锁定。请尝试用播放器解锁。</translation>
    </message>
    <message>
        <source>Search path is not a valid dvd path.</source>
        <translation>搜索路径不是有效的 DVD 路径。</translation>
    </message>
    <message>
        <source>No vts path. Please search dvd path first.</source>
        <translation>没有 VTS 路径。请先搜索 DVD 路径。</translation>
    </message>
    <message>
        <source>Invalid ifo file name.</source>
        <translation>无效的 IFO 文件名。</translation>
    </message>
    <message>
        <source>Cannot open ifo file.</source>
        <translation>无法打开 IFO 文件。</translation>
    </message>
    <message>
        <source>Ifo file format error.</source>
        <translation>IFO 文件格式错误。</translation>
    </message>
    <message>
        <source>No .vob file found under this folder.</source>
        <translation>此文件夹下没有 .vob 文件。</translation>
    </message>
    <message>
        <source>Cannot open vob file.</source>
        <translation>无法打开 VOB 文件。</translation>
    </message>
    <message>
        <source>Cannot read vob file. The disk might be corrupted.</source>
        <translation>无法读取 VOB 文件。光盘可能已损坏。</translation>
    </message>
    <message>
        <source>Invalid PGC index for ripping.</source>
        <translation>用于抓取的 PGC 序号无效。</translation>
    </message>
    <message>
        <source>Invalid angle index for ripping.</source>
        <translation>用于抓取的视角序号无效。</translation>
    </message>
    <message>
        <source>No language ID selected.</source>
        <translation>未选择语言 ID。</translation>
    </message>
    <message>
        <source>No vobcell selected.</source>
        <translation>未选择 VOB 单元。</translation>
    </message>
    <message>
        <source>Cannot open the audio out file.</source>
        <translation>无法打开音频输出文件。</translation>
    </message>
    <message>
        <source>Cannot write audio data to file.</source>
        <translation>无法将音频数据写入文件。</translation>
    </message>
    <message>
        <source>Cannot find vob key. Please use another DVD ripping software</source>
        <translation>找不到 VOB 密钥。请使用其他 DVD 抓取软件</translation>
    </message>
    <message>
        <source>Bad sector header encounted. Disc is corrupted.</source>
        <translation>遇到损坏的扇区头。光盘已损坏。</translation>
    </message>
    <message>
        <source>It is not a valid DVD-Video disk.</source>
        <translation>这不是有效的 DVD 视频光盘。</translation>
    </message>
    <message>
        <source>Cannot save idx/sub file.</source>
        <translation>无法保存 idx/sub 文件。</translation>
    </message>
    <message>
        <source>No vob subtitles exists.</source>
        <translation>没有 VobSub 字幕。</translation>
    </message>
</context>
<context>
    <name>TDVDRippingPage</name>
    <message>
        <source>Rip DVD into temporary files</source>
        <translation>将 DVD 抓取为临时文件</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Ripping to directory</source>
        <translation>抓取到目录</translation>
    </message>
    <message>
        <source>Ripping name</source>
        <translation>抓取名称</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Ripping progress</source>
        <translation>抓取进度</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>打开目录</translation>
    </message>
    <message>
        <source>Disk space less than 2G
 please select another directory!</source>
        <translation>磁盘空间不足 2G
 请选择其他目录！</translation>
    </message>
    <message>
        <source>The ripping name must be a file name, without a folder.</source>
        <translation>抓取名称必须是文件名，不能包含文件夹。</translation>
    </message>
    <message>
        <source>Stop ripping</source>
        <translation>停止抓取</translation>
    </message>
    <message>
        <source>Stop ripping. Delete unfinished files?</source>
        <translation>停止抓取。删除未完成的文件吗？</translation>
    </message>
    <message>
        <source>Disk space less than 200M
 please move some files from this disk to another disk.
Then, click check folder buttong!</source>
        <translation>磁盘空间不足 200M
 请将此磁盘上的部分文件移到其他磁盘。
然后单击检查文件夹按钮！</translation>
    </message>
    <message>
        <source>Files named &quot;%1&quot; (.vob, .idx or .sub) exist in this directory already.
 Please choose another ripping name or directory.</source>
        <translation>此目录中已存在名为&quot;%1&quot;的文件（.vob、.idx 或 .sub）。
 请选择其他抓取名称或目录。</translation>
    </message>
    <message>
        <source>The directory does not exist.</source>
        <translation>目录不存在。</translation>
    </message>
</context>
<context>
    <name>TDVDWizard</name>
    <message>
        <source>Create learning material from DVD</source>
        <translation>从 DVD 创建学习材料</translation>
    </message>
    <message>
        <source>This wizard is used to create one material from DVD-Video.

Requirement: 
    The DVD-Video disc containing subtitles.
    May more than 2GB hard disk space for temporary files.
</source>
        <translation>本向导用于从 DVD 视频光盘创建一个材料。

要求： 
    DVD 视频光盘带有字幕。
    临时文件可能需要 2GB 以上的硬盘空间。
</translation>
    </message>
    <message>
        <source>Create one learning material from DVD-Video disc</source>
        <translation>从 DVD 视频光盘创建一个学习材料</translation>
    </message>
    <message>
        <source>First stop ripping</source>
        <translation>请先停止抓取</translation>
    </message>
</context>
<context>
    <name>TDispLogsWidget</name>
    <message>
        <source>error messages:</source>
        <translation>错误信息：</translation>
    </message>
</context>
<context>
    <name>TDrawDilgModify</name>
    <message>
        <source>SeleDilg</source>
        <translation>选择对白</translation>
    </message>
    <message>
        <source>change to selecting dialogue mode.  </source>
        <translation>切换到选择对白模式。  </translation>
    </message>
    <message>
        <source>ModifyTxt</source>
        <translation>修改文本</translation>
    </message>
    <message>
        <source>change to modifying text mode.  </source>
        <translation>切换到修改文本模式。  </translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>change to connecting mode.  </source>
        <translation>切换到连接模式。  </translation>
    </message>
    <message>
        <source>AutoRefresh</source>
        <translation>自动刷新</translation>
    </message>
    <message>
        <source>auto refresh</source>
        <translation>自动刷新</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>delete the selected connection (arrow)</source>
        <translation>删除选中的连接（箭头）</translation>
    </message>
</context>
<context>
    <name>TFFmpeg</name>
    <message>
        <source>AudioConvert: Internal error.</source>
        <translation>音频转换：内部错误。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot open input file.</source>
        <translation>音频转换：无法打开输入文件。</translation>
    </message>
    <message>
        <source>AudioConvert: Unupported file formate.</source>
        <translation>音频转换：不支持的文件格式。</translation>
    </message>
    <message>
        <source>AudioConvert: Unknown codec.</source>
        <translation>音频转换：未知的编解码器。</translation>
    </message>
    <message>
        <source>AudioConvert: Invalid codec type.</source>
        <translation>音频转换：无效的编解码器类型。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot find input stream.</source>
        <translation>音频转换：找不到输入流。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot find input audio track.</source>
        <translation>音频转换：找不到输入音轨。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot find decoder.</source>
        <translation>音频转换：找不到解码器。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot open decoder.</source>
        <translation>音频转换：无法打开解码器。</translation>
    </message>
    <message>
        <source>AudioConvert: Failed to decode audio.</source>
        <translation>音频转换：音频解码失败。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot find output format.</source>
        <translation>音频转换：找不到输出格式。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot create audio file.</source>
        <translation>音频转换：无法创建音频文件。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot init resample context.</source>
        <translation>音频转换：无法初始化重采样上下文。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot convert sample format.</source>
        <translation>音频转换：无法转换采样格式。</translation>
    </message>
    <message>
        <source>AudioConvert: Write file error.</source>
        <translation>音频转换：写入文件出错。</translation>
    </message>
    <message>
        <source>AudioConvert: Unsupported output codec.</source>
        <translation>音频转换：不支持的输出编码器。</translation>
    </message>
    <message>
        <source>AudioConvert: Cannot open output codec.</source>
        <translation>音频转换：无法打开输出编码器。</translation>
    </message>
    <message>
        <source>AudioConvert: No input stream for one output stream.</source>
        <translation>音频转换：某个输出流没有对应的输入流。</translation>
    </message>
    <message>
        <source>AudioConvert: Decoding error.</source>
        <translation>音频转换：解码错误。</translation>
    </message>
</context>
<context>
    <name>TFileInputWidget</name>
    <message>
        <source>Any files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Find the file</source>
        <translation>查找文件</translation>
    </message>
    <message>
        <source>This is a folder, not a file.
</source>
        <translation>这是一个文件夹，不是文件。
</translation>
    </message>
    <message>
        <source>The file does not exist.
</source>
        <translation>文件不存在。
</translation>
    </message>
</context>
<context>
    <name>TFilesInputWidget</name>
    <message>
        <source>Any files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>添加文件</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Remove files</source>
        <translation>移除文件</translation>
    </message>
    <message>
        <source>RemoveAll</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>Remove all files</source>
        <translation>移除所有文件</translation>
    </message>
    <message>
        <source>sub files (*.srt *.ssa *.ass)</source>
        <translation>字幕文件 (*.srt *.ssa *.ass)</translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Extensive</source>
        <translation>泛听</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>精听</translation>
    </message>
    <message>
        <source>Imitate</source>
        <translation>模仿</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Create new learning materials  </source>
        <translation>创建新的学习材料  </translation>
    </message>
    <message>
        <source>Toggle material explorer  </source>
        <translation>显示/隐藏材料浏览器  </translation>
    </message>
    <message>
        <source>Enter extensive listening mode  </source>
        <translation>进入泛听模式  </translation>
    </message>
    <message>
        <source>Enter intensive listening mode  </source>
        <translation>进入精听模式  </translation>
    </message>
    <message>
        <source>Enter imitate mode  </source>
        <translation>进入模仿模式  </translation>
    </message>
    <message>
        <source>Enter modification mode  </source>
        <translation>进入修改模式  </translation>
    </message>
    <message>
        <source>Enter home webpage</source>
        <translation>打开主页</translation>
    </message>
    <message>
        <source>About this software</source>
        <translation>关于本软件</translation>
    </message>
    <message>
        <source>No learning material exists.
Please create new material or copy existing materials into &quot;material&quot; directory!</source>
        <translation>没有学习材料。
请创建新材料，或将已有材料复制到&quot;material&quot;目录中！</translation>
    </message>
    <message>
        <source>Please open one meterial first!Double click study material in the material listing windows.</source>
        <translation>请先打开一个材料！在材料列表窗口中双击要学习的材料。</translation>
    </message>
    <message>
        <source>This material does not exist or corrupt.
Please open another meterial!</source>
        <translation>此材料不存在或已损坏。
请打开其他材料！</translation>
    </message>
    <message>
        <source>Open material</source>
        <translation>打开材料</translation>
    </message>
    <message>
        <source>Copy the material &quot;%1&quot; into the library to study it?</source>
        <translation>将材料“%1”复制到材料库中学习吗？</translation>
    </message>
    <message>
        <source>Cannot copy the material &quot;%1&quot; into the library.</source>
        <translation>无法将材料“%1”复制到材料库中。</translation>
    </message>
</context>
<context>
    <name>TGroup2SubsGroupingPage</name>
    <message>
        <source>List all materials to be created.</source>
        <translation>列出所有待创建的材料。</translation>
    </message>
    <message>
        <source>  Red represents no subtitle files exist for this learning material.</source>
        <translation>  红色表示该学习材料没有字幕文件。</translation>
    </message>
    <message>
        <source>  Blue represents only one subtitle file exists.</source>
        <translation>  蓝色表示只有一个字幕文件。</translation>
    </message>
    <message>
        <source>Current learning material info</source>
        <translation>当前学习材料信息</translation>
    </message>
    <message>
        <source>Meterial name</source>
        <translation>材料名称</translation>
    </message>
    <message>
        <source>Target language subtitle file</source>
        <translation>目标语言字幕文件</translation>
    </message>
    <message>
        <source>Native language subtitle file</source>
        <translation>母语字幕文件</translation>
    </message>
    <message>
        <source>Audio or video file</source>
        <translation>音频或视频文件</translation>
    </message>
</context>
<context>
    <name>TGroup2SubsInputPage</name>
    <message>
        <source>Add source files for creating materials</source>
        <translation>添加用于创建材料的源文件</translation>
    </message>
    <message>
        <source>Target language subtitle files</source>
        <translation>目标语言字幕文件</translation>
    </message>
    <message>
        <source>Native language subtitle files</source>
        <translation>母语字幕文件</translation>
    </message>
    <message>
        <source>Audio or video files</source>
        <translation>音频或视频文件</translation>
    </message>
    <message>
        <source>Same file exists in both target and native language subtile file list!
 They are shown in red color!</source>
        <translation>目标语言和母语字幕文件列表中有相同的文件！
 它们以红色显示！</translation>
    </message>
    <message>
        <source>Multimedia file list cannot be empty!</source>
        <translation>多媒体文件列表不能为空！</translation>
    </message>
    <message>
        <source>Target or native language subtile file list cannot be empty!</source>
        <translation>目标语言或母语字幕文件列表不能为空！</translation>
    </message>
</context>
<context>
    <name>TGroup2SubsWizard</name>
    <message>
        <source>Create a group of text type materials</source>
        <translation>创建一组文本字幕材料</translation>
    </message>
    <message>
        <source>This wizard is used to create a group of learning materials from text subtitles and multimedia files.

Requirement: 
    1. Subtitle &amp; multimedia files used for one learning material must take same base name.
    2. For each learning material, there are at least one subtile file and one multimedia file.
    3. The subtitle files and multimedia file must be time synchronized.</source>
        <translation>本向导用于根据文本字幕和多媒体文件创建一组学习材料。

要求： 
    1. 同一学习材料所用的字幕文件和多媒体文件必须具有相同的主文件名。
    2. 每个学习材料至少要有一个字幕文件和一个多媒体文件。
    3. 字幕文件与多媒体文件的时间必须同步。</translation>
    </message>
    <message>
        <source>Create new materials with text subtitles and multimedia files</source>
        <translation>用文本字幕和多媒体文件创建新材料</translation>
    </message>
</context>
<context>
    <name>TListAllWidget</name>
    <message>
        <source>List all learning materials</source>
        <translation>列出所有学习材料</translation>
    </message>
</context>
<context>
    <name>TListLibWidget</name>
    <message>
        <source>List all libs</source>
        <translation>列出所有材料库</translation>
    </message>
</context>
<context>
    <name>TListMtrlListModel</name>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Time Created</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>Time Last Modified</source>
        <translation>最后修改时间</translation>
    </message>
</context>
<context>
    <name>TListTreeModelBase</name>
    <message>
        <source>root (%1) </source>
        <translation>根目录 (%1) </translation>
    </message>
</context>
<context>
    <name>TListTreeNode</name>
    <message>
        <source>Double click to open this stuff</source>
        <translation>双击打开此项</translation>
    </message>
</context>
<context>
    <name>TMtrlMakeCommon</name>
    <message>
        <source>Introduction</source>
        <translation>简介</translation>
    </message>
    <message>
        <source>Multimedia file cannot be empty!</source>
        <translation>多媒体文件不能为空！</translation>
    </message>
    <message>
        <source>Target or native language subtile file cannot be empty simultaneously!</source>
        <translation>目标语言和母语字幕文件不能同时为空！</translation>
    </message>
    <message>
        <source>The subtile file cannot be empty simultaneously!</source>
        <translation>字幕文件不能同时为空！</translation>
    </message>
</context>
<context>
    <name>TMtrlMakeFileInput</name>
    <message>
        <source>Open multimedia file error!
</source>
        <translation>打开多媒体文件出错！
</translation>
    </message>
    <message>
        <source>Donot have decodable audio track in this file!
</source>
        <translation>此文件中没有可解码的音轨！
</translation>
    </message>
    <message>
        <source>all supported files (*.mp3 *.ogg *.wma *mp2 *.ra  *.avi *.mpg *.mkv *.asf *.rm *.vob)</source>
        <translation>所有支持的文件 (*.mp3 *.ogg *.wma *mp2 *.ra  *.avi *.mpg *.mkv *.asf *.rm *.vob)</translation>
    </message>
    <message>
        <source>video files (*.avi *.mpg *.mkv *.asf *.rm *.vob)</source>
        <translation>视频文件 (*.avi *.mpg *.mkv *.asf *.rm *.vob)</translation>
    </message>
    <message>
        <source>audio files (*.mp3 *.ogg *.wma *.mp2 *.ra)</source>
        <translation>音频文件 (*.mp3 *.ogg *.wma *.mp2 *.ra)</translation>
    </message>
</context>
<context>
    <name>TMtrlMakeSelOutPage</name>
    <message>
        <source>Choose where the generated materials are put to</source>
        <translation>选择生成的材料存放的位置</translation>
    </message>
    <message>
        <source>Output to directory</source>
        <translation>输出到目录</translation>
    </message>
    <message>
        <source>Output to library</source>
        <translation>输出到材料库</translation>
    </message>
    <message>
        <source>Target directory</source>
        <translation>目标目录</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Click the lib where new materials are put to</source>
        <translation>单击要存放新材料的材料库</translation>
    </message>
    <message>
        <source>Check output disk space</source>
        <translation>检查输出磁盘空间</translation>
    </message>
</context>
<context>
    <name>TMtrlMgrDialog</name>
    <message>
        <source>First stop converting</source>
        <translation>请先停止转换</translation>
    </message>
    <message>
        <source>Do you really want to close this wizard?</source>
        <translation>确实要关闭此向导吗？</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>VobSub</source>
        <translation>VobSub</translation>
    </message>
    <message>
        <source>TextSingle</source>
        <translation>单个文本</translation>
    </message>
    <message>
        <source>TextGroup</source>
        <translation>成组文本</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Learning Metarial Managing Dialog</source>
        <translation>学习材料管理</translation>
    </message>
</context>
<context>
    <name>TSelAudioStream</name>
    <message>
        <source>Cannot create audio provider</source>
        <translation>无法创建音频源</translation>
    </message>
    <message>
        <source>Donot have input multimedia file!</source>
        <translation>没有输入的多媒体文件！</translation>
    </message>
    <message>
        <source>Open multimedia file error!</source>
        <translation>打开多媒体文件出错！</translation>
    </message>
    <message>
        <source>Donot have decodable audio track in this file!</source>
        <translation>此文件中没有可解码的音轨！</translation>
    </message>
    <message>
        <source>Cannot create audio out</source>
        <translation>无法创建音频输出</translation>
    </message>
    <message>
        <source>Choose audio index</source>
        <translation>选择音轨</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Unexpected error!</source>
        <translation>意外错误！</translation>
    </message>
</context>
<context>
    <name>TSelAudioStreamPage</name>
    <message>
        <source>Choose the audio track when the multimedia file have more than one audio track.</source>
        <translation>多媒体文件含有多条音轨时，请选择其中一条。</translation>
    </message>
</context>
<context>
    <name>TSelVobSubLangIndx</name>
    <message>
        <source>Privious dialogue</source>
        <translation>上一句对白</translation>
    </message>
    <message>
        <source>Next dialogue</source>
        <translation>下一句对白</translation>
    </message>
</context>
<context>
    <name>TSingle2SubsInputPage</name>
    <message>
        <source>Add source files to create learning material</source>
        <translation>添加用于创建学习材料的源文件</translation>
    </message>
    <message>
        <source>Target language subtitle file</source>
        <translation>目标语言字幕文件</translation>
    </message>
    <message>
        <source>Native language subtitle file</source>
        <translation>母语字幕文件</translation>
    </message>
    <message>
        <source>Audio or video file</source>
        <translation>音频或视频文件</translation>
    </message>
    <message>
        <source>The target and native language subtile file is same!
</source>
        <translation>目标语言和母语字幕文件相同！
</translation>
    </message>
</context>
<context>
    <name>TSingle2SubsWizard</name>
    <message>
        <source>Create one learning material from text type subtitle</source>
        <translation>从文本字幕创建一个学习材料</translation>
    </message>
    <message>
        <source>Create one learning material from text type subtitle and multimedia file</source>
        <translation>从文本字幕和多媒体文件创建一个学习材料</translation>
    </message>
    <message>
        <source>This wizard is used to create one learning material from text subtitle and multimedia file.

Requirement: 
    Subtitle file and multimedia file must be time synchronized.
</source>
        <translation>本向导用于根据文本字幕和多媒体文件创建一个学习材料。

要求： 
    字幕文件与多媒体文件的时间必须同步。
</translation>
    </message>
</context>
<context>
    <name>TSoundVolume</name>
    <message>
        <source>click to mute</source>
        <translation>单击静音</translation>
    </message>
    <message>
        <source>change sound volume</source>
        <translation>调节音量</translation>
    </message>
    <message>
        <source>click to resume</source>
        <translation>单击恢复声音</translation>
    </message>
</context>
<context>
    <name>TUpdateConvertPage</name>
    <message>
        <source>Converting</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Material exist!</source>
        <translation>材料已存在！</translation>
    </message>
    <message>
        <source>This material %1 exist. Overwrite?</source>
        <translation>材料 %1 已存在。要覆盖吗？</translation>
    </message>
    <message>
        <source>Cannot copy the audio file &quot;%1&quot;.</source>
        <translation>无法复制音频文件&quot;%1&quot;。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a material of the previous version.</source>
        <translation>&quot;%1&quot;不是旧版本的材料。</translation>
    </message>
</context>
<context>
    <name>TUpdateInputPage</name>
    <message>
        <source>Add old material files</source>
        <translation>添加旧版材料文件</translation>
    </message>
    <message>
        <source>Add Material</source>
        <translation>添加材料</translation>
    </message>
    <message>
        <source>Add one old material file</source>
        <translation>添加一个旧版材料文件</translation>
    </message>
    <message>
        <source>Add Dir</source>
        <translation>添加目录</translation>
    </message>
    <message>
        <source>Add one directory</source>
        <translation>添加一个目录</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>RemoveAll</source>
        <translation>全部移除</translation>
    </message>
    <message>
        <source>material v1 files (*.%1)</source>
        <translation>第 1 版材料文件 (*.%1)</translation>
    </message>
    <message>
        <source>%1: neither an old material file (*.%2) nor a folder holding one.</source>
        <translation>%1：既不是旧版学习材料文件（*.%2），也不是包含此类文件的文件夹。</translation>
    </message>
</context>
<context>
    <name>TVobSubInputPage</name>
    <message>
        <source>Add source files to create the learning material</source>
        <translation>添加用于创建学习材料的源文件</translation>
    </message>
    <message>
        <source>vobsub subtitle file</source>
        <translation>VobSub 字幕文件</translation>
    </message>
    <message>
        <source>vobsub files (*.idx)</source>
        <translation>VobSub 文件 (*.idx)</translation>
    </message>
    <message>
        <source>Audio or video file</source>
        <translation>音频或视频文件</translation>
    </message>
</context>
<context>
    <name>TVobSubLoader</name>
    <message>
        <source>Unknown error.</source>
        <translation>未知错误。</translation>
    </message>
    <message>
        <source>Internal dll error.</source>
        <translation>动态库内部错误。</translation>
    </message>
    <message>
        <source>Have no input file.</source>
        <translation>没有输入文件。</translation>
    </message>
    <message>
        <source>Open .idx file error.</source>
        <translation>打开 .idx 文件出错。</translation>
    </message>
    <message>
        <source>Open .sub file error.</source>
        <translation>打开 .sub 文件出错。</translation>
    </message>
    <message>
        <source>Open .ifo file error.</source>
        <translation>打开 .ifo 文件出错。</translation>
    </message>
    <message>
        <source>Parse .idx file error.</source>
        <translation>解析 .idx 文件出错。</translation>
    </message>
    <message>
        <source>Cannot load unrar.dll.</source>
        <translation>无法加载 unrar.dll。</translation>
    </message>
    <message>
        <source>unrar.dll is invalid</source>
        <translation>unrar.dll 无效</translation>
    </message>
    <message>
        <source>Cannot open .rar file.</source>
        <translation>无法打开 .rar 文件。</translation>
    </message>
    <message>
        <source>Cannot process .rar file.</source>
        <translation>无法处理 .rar 文件。</translation>
    </message>
</context>
<context>
    <name>TVobSubSelLangIndxPage</name>
    <message>
        <source>Non subtitle file exist!</source>
        <translation>没有字幕文件！</translation>
    </message>
    <message>
        <source>Select subtilte index for target &amp; native language</source>
        <translation>选择目标语言和母语的字幕序号</translation>
    </message>
    <message>
        <source>Select target language subtitle</source>
        <translation>选择目标语言字幕</translation>
    </message>
    <message>
        <source>Select Native language subtitle</source>
        <translation>选择母语字幕</translation>
    </message>
    <message>
        <source>Select a target or a native language.</source>
        <translation>请选择目标语言或母语。</translation>
    </message>
</context>
<context>
    <name>TVobSubWizard</name>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Create one vobsub type learning material</source>
        <translation>创建一个 VobSub 字幕学习材料</translation>
    </message>
    <message>
        <source>This wizard is used to create one learning material with vobsub subtitle and multimedia file.

Requirement: 
    Subtitle file and multimedia file must be time synchronized.
</source>
        <translation>本向导用于根据 VobSub 字幕和多媒体文件创建一个学习材料。

要求： 
    字幕文件与多媒体文件的时间必须同步。
</translation>
    </message>
    <message>
        <source>Create one learning material from vobsub subtitle and multimedia file</source>
        <translation>从 VobSub 字幕和多媒体文件创建一个学习材料</translation>
    </message>
</context>
<context>
    <name>TWizardUpdate</name>
    <message>
        <source>Convert old version of material into new one</source>
        <translation>将旧版材料转换为新版本</translation>
    </message>
    <message>
        <source>This wizard is used to convert old version of material into current version.

</source>
        <translation>本向导用于将旧版本的材料转换为当前版本。

</translation>
    </message>
</context>
<context>
    <name>UIMain::TEmptyModePage</name>
    <message>
        <source>%1 is not available in this version yet.</source>
        <translation>此版本尚未提供%1。</translation>
    </message>
    <message>
        <source>Modification</source>
        <translation>修改</translation>
    </message>
</context>
</TS>
