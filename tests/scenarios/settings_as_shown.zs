# The settings panel as a player reads it: the three records and the medal counts filled from the
# stored settings as it opens, and each switch's off mark shown exactly while that switch is off.
# Not a first run: the first run writes its own starting records.
prefs int Level 3
prefs int Highscore 300
prefs int Highscore2 120
prefs int Gold_M 2
load
tap PlayButton
wait 1.2
tap SettingsButton
expect shown contains SettingsPanel
expect text.Record1Value == 300
expect text.Record2Value == 120
expect text.Record3Value == 0
expect text.GoldCount == 2
expect text.SilverCount == 0
expect shown !contains SoundOffIndicator
expect shown !contains VibrationOffIndicator
tap SoundSwitch
expect shown contains SoundOffIndicator
expect text.SoundSwitchOffLabel != text.SoundSwitchLabel
expect shown !contains VibrationOffIndicator
expect prefs.mute == 1
tap VibrationSwitch
expect shown contains VibrationOffIndicator
tap SoundSwitch
expect shown !contains SoundOffIndicator
expect prefs.mute == 0
tap CloseSettingsButton
expect shown !contains SettingsPanel
